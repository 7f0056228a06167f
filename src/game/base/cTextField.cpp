#include "game/base/cTextField.h"

namespace game {
namespace {

void replaceAll(std::string& s, std::string_view from, std::string_view to) {
    for (std::size_t pos = 0; (pos = s.find(from, pos)) != std::string::npos; pos += to.size())
        s.replace(pos, from.size(), to);
}

}  // namespace

std::string cTextField::convert(std::string text) {
    replaceAll(text, "\\n", "\n");
    replaceAll(text, "_QUOTE_", "'");
    return text;
}

cTextFieldPtr cTextField::create(float width, float height, const std::string& text, const std::string& fontName,
                                 float fontSize, std::uint32_t color, bool bold) {
    rt::TextFormat format;
    format.font = fontName;
    format.size = fontSize;
    format.color = color;
    format.bold = bold;
    cTextFieldPtr f(new cTextField(width, height, format));
    f->setText(text);
    return f;
}

cTextField::cTextField(float width, float height, const rt::TextFormat& format)
    : rt::TextField(width, height, "", format) {}

void cTextField::setText(const std::string& value) { rt::TextField::setText(convert(value)); }

void cTextField::reset() {
    setText("");
    rt::TextFormat f = format();
    f.font = "brady";
    f.size = 25;
    f.color = 0xFFFFFF;
    f.horizontalAlign = rt::HAlign::Center;
    f.verticalAlign = rt::VAlign::Center;
    setFormat(f);
    setScale(1.0f);
    removeEventListeners();
    setVisible(true);
    setAlpha(1.0f);
    useHandCursor = false;
    setHtmlText(false);
}

}  // namespace game
