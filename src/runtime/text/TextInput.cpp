/*
 * Keeps the state of one editable line of text, filters what the player types into it and paints
 * it into a bitmap. Setters that affect the picture raise the revision, which the overlay compares
 * with the one it last painted to decide whether to call paint again. Typed text goes through
 * accepts and the length limit, while text set by code skips both. Focus is not stored here:
 * questions and requests about it are forwarded to the overlay that holds the field, and without
 * one they do nothing.
 */
#include "runtime/text/TextInput.h"

#include "runtime/text/FontRegistry.h"
#include "runtime/text/TextInputOverlay.h"
#include "runtime/text/Utf8.h"
#include "runtime/text/VectorFont.h"

#include <algorithm>
#include <cmath>

namespace rt {
namespace {

// Counts characters for the length limit, which is in code points and not bytes: "é" is two bytes
// in UTF-8 but counts once.
std::size_t codePoints(std::string_view s) {
    std::size_t n = 0;
    for (std::size_t i = 0; i < s.size();) {
        utf8::next(s, i);
        ++n;
    }
    return n;
}

// The rectangle is half-open (x1 and y1 are left out) and is clipped to the bitmap, so callers may
// pass edges outside it. Pixels are overwritten as opaque, not blended.
void fillRect(Bitmap& b, int x0, int y0, int x1, int y1, std::uint32_t rgb) {
    x0 = std::max(0, x0), y0 = std::max(0, y0);
    x1 = std::min(b.width, x1), y1 = std::min(b.height, y1);
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
            std::uint8_t* p = b.pixel(x, y);
            p[0] = static_cast<std::uint8_t>(rgb >> 16), p[1] = static_cast<std::uint8_t>(rgb >> 8);
            p[2] = static_cast<std::uint8_t>(rgb), p[3] = 255;
        }
    }
}

// Straight-alpha "over" of one coloured pixel of coverage a.
void blend(std::uint8_t* d, std::uint32_t rgb, unsigned a) {
    if (a == 0) return;
    const unsigned da = d[3];
    // Over an empty pixel (da 0) outA is just a, and dividing by it below gives the text colour
    // back undimmed. Over an opaque one, a = 128 gives 128 + 255 * 127 / 255 = 255, so the pixel
    // stays opaque.
    const unsigned outA = a + da * (255 - a) / 255;
    if (outA == 0) return;
    const unsigned src[3] = {(rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF};
    for (int k = 0; k < 3; ++k) d[k] = static_cast<std::uint8_t>((src[k] * a + d[k] * da * (255 - a) / 255) / outA);
    d[3] = static_cast<std::uint8_t>(outA);
}

// The isBitmap check is what makes the cast valid. A name that is unknown or belongs to a bitmap
// font falls back to the default face; null comes back when that is missing or a bitmap font too,
// and paint then draws no text.
VectorFont* vectorFace(const std::string& name, bool embedded) {
    Font* f = embedded ? FontRegistry::find(name) : FontRegistry::defaultFont();
    if (f && !f->isBitmap()) return static_cast<VectorFont*>(f);
    f = FontRegistry::defaultFont();
    if (f && !f->isBitmap()) return static_cast<VectorFont*>(f);
    return nullptr;
}

}  // namespace

TextInputPtr TextInput::create(float x, float y, float width, float height) {
    return TextInputPtr(new TextInput(x, y, width, height));
}

TextInput::TextInput(float x, float y, float width, float height)
    : m_x(x), m_y(y), m_width(std::max(0.0f, width)), m_height(std::max(0.0f, height)) {}

TextInput::~TextInput() = default;

void TextInput::setViewPort(float x, float y, float width, float height) {
    m_x = x, m_y = y;
    m_width = std::max(0.0f, width), m_height = std::max(0.0f, height);
    changed();
}

void TextInput::setText(std::string text) {
    if (text == m_text) return;
    m_text = std::move(text);
    changed();
}

// Unlike setText, these setters do not compare with the old value, so setting the same value again
// still costs a repaint.
void TextInput::setFontName(std::string name) { m_font = std::move(name), changed(); }
void TextInput::setFontSize(float size) { m_fontSize = size, changed(); }
void TextInput::setColor(std::uint32_t rgb) { m_color = rgb & 0xFFFFFFu, changed(); }
void TextInput::setBold(bool on) { m_bold = on, changed(); }
void TextInput::setHAlign(HAlign a) { m_hAlign = a, changed(); }
void TextInput::setEmbedFonts(bool on) { m_embedFonts = on, changed(); }
void TextInput::setBorderColor(std::optional<std::uint32_t> rgb) { m_border = rgb, changed(); }
void TextInput::setBackgroundColor(std::optional<std::uint32_t> rgb) { m_background = rgb, changed(); }
// Negative counts become 0, which means no limit. Text already in the field is not shortened, and
// as nothing drawn changes the revision stays.
void TextInput::setMaxChars(int count) { m_maxChars = std::max(0, count); }

// Works in two passes: the first decodes the string and notes which characters were escaped, the
// second builds ranges. The note is needed because an escaped dash must not form a range. A lone
// backslash at the very end stands for itself.
void TextInput::setRestrict(std::string allowed) {
    m_restrict = std::move(allowed);
    m_allowed.clear();
    std::vector<char32_t> cps;
    std::vector<bool> literal;
    for (std::size_t i = 0; i < m_restrict.size();) {
        char32_t c = utf8::next(m_restrict, i);
        bool lit = false;
        if (c == U'\\' && i < m_restrict.size()) {
            c = utf8::next(m_restrict, i);
            lit = true;
        }
        cps.push_back(c);
        literal.push_back(lit);
    }
    for (std::size_t k = 0; k < cps.size(); ++k) {
        // "a-z" is a range; a dash at either end stands for itself.
        if (k + 2 < cps.size() && cps[k + 1] == U'-' && !literal[k + 1]) {
            // Ordering the ends makes "z-a" mean the same as "a-z". The step of 2 plus the loop's
            // own skips all three characters, so "a-c-e" gives the range a to c, then a plain dash
            // and a plain e.
            m_allowed.push_back({std::min(cps[k], cps[k + 2]), std::max(cps[k], cps[k + 2])});
            k += 2;
        } else {
            m_allowed.push_back({cps[k], cps[k]});
        }
    }
}

bool TextInput::accepts(char32_t c) const {
    // Control characters and the Unicode replacement character are refused before the allowed set
    // is looked at, so a restrict range that spans them cannot let them in.
    if (c < 0x20 || c == 0x7F || (c >= 0x80 && c < 0xA0) || c == 0xFFFD) return false;
    if (m_restrict.empty()) return true;
    return std::any_of(m_allowed.begin(), m_allowed.end(), [c](const Range& r) { return c >= r.first && c <= r.last; });
}

void TextInput::setVisible(bool on) {
    if (on == m_visible) return;
    m_visible = on;
    changed();
    // m_visible is already false here, so a focus-out handler sees the field hidden. A request
    // still pending is left alone; applyPendingFocus drops it if the field is hidden at that time.
    if (!on && m_overlay && focused()) m_overlay->blur(*this, true);
}

void TextInput::removeFromOverlay() {
    if (m_overlay) m_overlay->remove(*this);
}

bool TextInput::focused() const { return m_overlay && m_overlay->focused() == this; }

bool TextInput::focusPending() const { return m_overlay && m_overlay->pendingFocus() == this; }

void TextInput::assignFocus() {
    if (m_overlay) m_overlay->requestFocus(*this);
}

void TextInput::blur() {
    if (m_overlay) m_overlay->blur(*this, true);
}

bool TextInput::typeText(std::string_view utf8) {
    std::size_t count = codePoints(m_text);
    std::string added;
    for (std::size_t i = 0; i < utf8.size();) {
        const std::size_t start = i;
        const char32_t c = utf8::next(utf8, i);
        // A refused character is skipped and the rest still goes in: with "0-9" allowed, "1a2"
        // adds "12". Reaching the limit ends the loop instead, and text set by code that is
        // already over the limit just blocks further typing.
        if (!accepts(c)) continue;
        if (m_maxChars > 0 && count >= static_cast<std::size_t>(m_maxChars)) break;
        added.append(utf8.substr(start, i - start));
        ++count;
    }
    if (added.empty()) return false;
    m_text += added;
    changed();
    // A change handler may release the last other owner of this field, so this reference keeps it
    // and its signal alive during the emit. It requires the field to be held by a shared_ptr, as
    // create ensures.
    auto keep = shared_from_this();
    m_change.emit();
    return true;
}

bool TextInput::backspace() {
    if (m_text.empty()) return false;
    // Back to the start of the last code point.
    std::size_t i = m_text.size() - 1;
    while (i > 0 && (static_cast<unsigned char>(m_text[i]) & 0xC0) == 0x80) --i;
    // For "aé" (bytes 61 C3 A9) the scan starts at A9, steps back over it as a continuation byte
    // to C3, and the erase leaves "a". A letter with a separate combining mark takes two calls.
    m_text.erase(i);
    changed();
    auto keep = shared_from_this();
    m_change.emit();
    return true;
}

// Layers go on in order: background, border, text, caret. Sizes are rounded to whole pixels and
// kept to at least one, so even a box of zero size gives a valid bitmap.
Bitmap TextInput::paint(float scaleX, float scaleY) const {
    Bitmap b;
    b.width = std::max(1, static_cast<int>(std::lround(m_width * scaleX)));
    b.height = std::max(1, static_cast<int>(std::lround(m_height * scaleY)));
    b.rgba.assign(static_cast<std::size_t>(b.width) * b.height * 4, 0);
    if (m_background) fillRect(b, 0, 0, b.width, b.height, *m_background);
    const int border = m_border ? std::max(1, static_cast<int>(std::lround(scaleY))) : 0;
    if (m_border) {
        fillRect(b, 0, 0, b.width, border, *m_border);
        fillRect(b, 0, b.height - border, b.width, b.height, *m_border);
        fillRect(b, 0, 0, border, b.height, *m_border);
        fillRect(b, b.width - border, 0, b.width, b.height, *m_border);
    }
    // At scale 1 with a border this is 1 + 2 = 3 pixels a side, which leaves 94 of a 100-pixel box
    // for text and caret.
    const int pad = border + std::max(1, static_cast<int>(std::lround(2 * scaleX)));
    const int innerW = b.width - 2 * pad;
    if (innerW <= 0) return b;

    VectorFont* font = vectorFace(m_font, m_embedFonts);
    const float size = m_fontSize * scaleY;
    const int caretW = focused() ? std::max(1, static_cast<int>(std::lround(scaleX * 1.5f))) : 0;
    float textW = 0, lineH = size;
    if (font) {
        textW = m_text.empty() ? 0 : font->measure(m_text, size, m_bold, false);
        lineH = font->lineHeight(size, m_bold, false);
    }
    // The caret's width is set aside first so that it fits after the text. At scale 1 it is 2
    // pixels, leaving 92 of those 94; text 120 wide then gets left = -28 and loses its beginning,
    // whatever the alignment.
    const float room = static_cast<float>(innerW - caretW);
    float left = 0;
    if (textW > room)
        left = room - textW;  // the end stays in view
    else if (m_hAlign == HAlign::Center)
        left = std::floor((room - textW) / 2);
    else if (m_hAlign == HAlign::Right)
        left = room - textW;
    const int ox = pad + static_cast<int>(std::floor(left));
    // Negative when the line is taller than the box; the row test below then cuts it at top and
    // bottom.
    const int oy = static_cast<int>(std::floor((static_cast<float>(b.height) - lineH) / 2));

    if (font && !m_text.empty()) {
        if (auto glyphs = font->renderLine(m_text, size, m_bold, false)) {
            for (int y = 0; y < glyphs->height; ++y) {
                const int cy = oy + y;
                if (cy < border || cy >= b.height - border) continue;
                for (int x = 0; x < glyphs->width; ++x) {
                    const int cx = ox + x;
                    if (cx < pad || cx >= b.width - pad) continue;
                    blend(b.pixel(cx, cy), m_color, glyphs->pixel(x, y)[3]);
                }
            }
        }
    }
    if (caretW > 0) {
        // Clamped to the inner right edge for text that fills the box. In the example above ox is
        // -25, so the caret would land at -25 + 120 + 1 = 96 and is moved to 100 - 3 - 2 = 95.
        const int cx = std::min(b.width - pad - caretW, ox + static_cast<int>(std::ceil(textW)) + 1);
        fillRect(b, cx, std::max(border, oy), cx + caretW, std::min(b.height - border, oy + static_cast<int>(lineH)),
                 m_color);
    }
    return b;
}

}  // namespace rt
