#pragma once

#include "runtime/display/DisplayObject.h"
#include "runtime/text/BitmapFont.h"
#include "runtime/text/RichTextLayout.h"
#include "runtime/text/TextLayout.h"

#include <cstdint>
#include <string>
#include <vector>

namespace rt {

class TextField;
using TextFieldPtr = std::shared_ptr<TextField>;

// Text in a box: a font by name (unknown names use the default face), size, colour
// 0xRRGGBB, bold, italic, word wrap, alignment (centred both ways by default), shrink to fit.
// Vector text is drawn once into a texture and kept until the text or style changes;
// bitmap-font text draws its glyph quads, which batch with neighbours of the same font.
// Its bounds and touch area are the box. With HTML on, the text is a rich text (RichText: font
// face, size, colour, bold, line breaks); the field's own style is where the runs start.
class TextField : public DisplayObject {
public:
    static TextFieldPtr create(float width, float height, std::string text = {}, std::string fontName = {},
                               float fontSize = 12, std::uint32_t color = 0x000000, bool bold = false);
    ~TextField() override;

    const std::string& text() const { return m_text; }
    // Virtual so that game fields can convert what they are given.
    virtual void setText(std::string text);
    const std::string& fontName() const { return m_font; }
    void setFontName(std::string name);
    float fontSize() const { return m_style.size; }
    void setFontSize(float size);
    std::uint32_t color() const { return m_color; }
    void setColor(std::uint32_t rgb) {
        rgb &= 0xFFFFFFu;
        if (m_html && rgb != m_color) invalidate();  // rich text bakes its colours in
        m_color = rgb;
    }
    bool bold() const { return m_style.bold; }
    void setBold(bool on);
    bool italic() const { return m_style.italic; }
    void setItalic(bool on);
    HAlign hAlign() const { return m_style.hAlign; }
    void setHAlign(HAlign a);
    VAlign vAlign() const { return m_style.vAlign; }
    void setVAlign(VAlign a);
    bool wordWrap() const { return m_style.wordWrap; }
    void setWordWrap(bool on);
    bool autoScale() const { return m_style.autoScale; }
    void setAutoScale(bool on);
    // Whether the text is read as the rich-text subset (off: markup shows as written).
    bool htmlText() const { return m_html; }
    void setHtmlText(bool on);

    float boxWidth() const { return m_boxW; }
    float boxHeight() const { return m_boxH; }
    void setBoxSize(float width, float height);

    // The rectangle the text covers, in the field's own coordinates.
    Rect textBounds() const;
    // The size drawn (below fontSize when shrunk to fit).
    float renderedFontSize() const;
    const std::vector<TextLayout::Line>& lines() const;

    Rect getBounds(const DisplayObject* targetSpace) const override;
    // The text as shown (without markup when HTML is on).
    std::string displayText() const override;

protected:
    TextField(float width, float height);
    void render(Painter& painter, const RenderState& state) override;
    void onDispose() override;

private:
    const TextLayout& layout() const;
    void invalidate();
    void buildVector(class VectorFont& font);
    void buildRich();

    std::string m_text;
    std::string m_font;
    TextStyle m_style;
    std::uint32_t m_color = 0;
    float m_boxW = 0, m_boxH = 0;

    // Caches, rebuilt when the text, style or the font registry changes.
    mutable TextLayout m_layout;
    mutable bool m_layoutValid = false;
    mutable std::uint64_t m_fontGeneration = 0;
    mutable Font* m_usedFont = nullptr;
    bool m_drawingValid = false;
    TexturePtr m_texture;
    Rect m_textureRect;
    std::vector<BitmapFont::Placed> m_glyphs;
    bool m_html = false;
    mutable RichTextLayout m_rich;
    mutable std::vector<TextLayout::Line> m_richLines;
    mutable std::string m_richPlain;
    std::vector<std::uint32_t> m_glyphColors;  // per glyph, rich text only
};

}  // namespace rt
