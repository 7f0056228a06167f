#include "game/base/cTextField.h"

#include <string_view>

namespace game {
std::string cTextField::convert(std::string text) {
    if (text.find('\\') == std::string::npos && text.find("_QUOTE_") == std::string::npos) return text;
    static constexpr std::string_view kQuote = "_QUOTE_";
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        if (text[i] == '\\' && i + 1 < text.size() && text[i + 1] == 'n') {
            out += '\n';
            i += 2;
        } else if (text.compare(i, kQuote.size(), kQuote) == 0) {
            out += '\'';
            i += kQuote.size();
        } else {
            out += text[i++];
        }
    }
    return out;
}

cTextFieldPtr cTextField::create(float width, float height, const std::string& text, const std::string& fontName,
                                 float fontSize, std::uint32_t color, bool bold) {
    cTextFieldPtr f(new cTextField(width, height));
    f->setFontName(fontName);
    f->setFontSize(fontSize);
    f->setColor(color);
    f->setBold(bold);
    f->setText(text);
    return f;
}

void cTextField::setText(std::string value) { rt::TextField::setText(convert(std::move(value))); }

void cTextField::reset() {
    setText("");
    // A borrower's rich text must not turn the next one's markup into styling.
    setHtmlText(false);
    setFontName("brady");
    setFontSize(25);
    setColor(0xFFFFFF);
    setHAlign(rt::HAlign::Center);
    setVAlign(rt::VAlign::Center);
    // A borrower that asked for one shrunk line must not hand that on to the next one.
    setWordWrap(true);
    setAutoScale(false);
    setScale(1.0f);
    removeEventListeners();
    setVisible(true);
    setAlpha(1.0f);
    useHandCursor = false;
}

}  // namespace game
