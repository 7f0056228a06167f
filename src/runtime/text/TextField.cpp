/*
 * Keeps a text with its style and box, and draws it through two cached stages. The layout stage
 * turns the text into placed lines, by way of RichText and RichTextLayout when the text is HTML
 * and TextLayout otherwise. The drawing stage turns those lines into a texture for vector fonts or
 * glyph quads for bitmap fonts. Setters only mark both stages stale; layout() and render() redo
 * the work when a result is asked for. Whatever reads a layout result has to go through layout()
 * first, since that call fills the members.
 */
#include "runtime/text/TextField.h"

#include "runtime/text/FontRegistry.h"
#include "runtime/text/VectorFont.h"

#include <algorithm>
#include <cmath>

namespace rt {

TextFieldPtr TextField::create(float width, float height, std::string text, std::string fontName, float fontSize,
                               std::uint32_t color, bool bold) {
    auto t = TextFieldPtr(new TextField(width, height));
    t->m_text = std::move(text);
    t->m_font = std::move(fontName);
    t->m_style.size = fontSize;
    t->m_style.bold = bold;
    t->setColor(color);
    return t;
}

// Negative sizes become 0, the same rule as in setBoxSize.
TextField::TextField(float width, float height) : m_boxW(std::max(0.0f, width)), m_boxH(std::max(0.0f, height)) {}

TextField::~TextField() = default;

// The drawing is made from the layout, so it cannot outlive it.
void TextField::invalidate() {
    m_layoutValid = false;
    m_drawingValid = false;
}

void TextField::setText(std::string text) {
    // Returning early on an equal value, as the other setters here do, lets a caller set the same
    // text every frame without a new layout.
    if (text == m_text) return;
    m_text = std::move(text);
    invalidate();
}

void TextField::setFontName(std::string name) {
    if (name == m_font) return;
    m_font = std::move(name);
    invalidate();
}

void TextField::setFontSize(float size) {
    if (size == m_style.size) return;
    m_style.size = size;
    invalidate();
}

void TextField::setBold(bool on) {
    if (on == m_style.bold) return;
    m_style.bold = on;
    invalidate();
}

void TextField::setItalic(bool on) {
    if (on == m_style.italic) return;
    m_style.italic = on;
    invalidate();
}

void TextField::setHAlign(HAlign a) {
    if (a == m_style.hAlign) return;
    m_style.hAlign = a;
    invalidate();
}

void TextField::setVAlign(VAlign a) {
    if (a == m_style.vAlign) return;
    m_style.vAlign = a;
    invalidate();
}

void TextField::setWordWrap(bool on) {
    if (on == m_style.wordWrap) return;
    m_style.wordWrap = on;
    invalidate();
}

void TextField::setAutoScale(bool on) {
    if (on == m_style.autoScale) return;
    m_style.autoScale = on;
    invalidate();
}

void TextField::setHtmlText(bool on) {
    // The stored text stays as it is; the flag decides whether its markup is interpreted or shown
    // literally.
    if (on == m_html) return;
    m_html = on;
    invalidate();
}

std::string TextField::displayText() const {
    if (!m_html) return m_text;
    // Called for its side effect: it brings m_richPlain up to date.
    layout();
    return m_richPlain;
}

void TextField::setBoxSize(float width, float height) {
    width = std::max(0.0f, width);
    height = std::max(0.0f, height);
    // Compared after clamping, so going from 0 to -5 counts as no change.
    if (width == m_boxW && height == m_boxH) return;
    m_boxW = width;
    m_boxH = height;
    invalidate();
}

// Reuses the stored layout while nothing was invalidated and the font registry is still at the
// generation it was made with. In HTML mode the returned layout is empty and the results are in
// m_rich, m_richLines and m_richPlain, so callers must check m_html.
const TextLayout& TextField::layout() const {
    if (m_layoutValid && m_fontGeneration == FontRegistry::generation()) return m_layout;
    // A new font generation makes the cached picture and glyphs stale too, although no setter was
    // called.
    if (m_fontGeneration != FontRegistry::generation()) const_cast<TextField*>(this)->m_drawingValid = false;
    m_fontGeneration = FontRegistry::generation();
    m_usedFont = FontRegistry::find(m_font);
    if (m_html) {
        // The colour becomes part of the runs here, so a new m_color reaches rich text only when
        // this branch runs again. Plain text takes its colour at drawing time.
        RichText::Style base{m_font, m_style.size, m_color, m_style.bold, m_style.italic};
        const auto runs = RichText::parse(m_text, base);
        m_richPlain = RichText::plainText(runs);
        m_rich = RichTextLayout::compute(runs, m_boxW, m_boxH, m_style,
                                         [](const std::string& face) { return FontRegistry::find(face); });
        m_richLines = m_rich.plainLines();
        m_layout = TextLayout{};
    } else {
        m_layout = m_usedFont ? TextLayout::compute(*m_usedFont, m_text, m_boxW, m_boxH, m_style) : TextLayout{};
    }
    m_layoutValid = true;
    return m_layout;
}

Rect TextField::textBounds() const {
    // Must come before m_rich is read, even though l goes unused for HTML.
    const TextLayout& l = layout();
    return m_html ? m_rich.bounds() : l.bounds();
}

// For HTML this is the field's own size after shrinking, not that of a run with its own size: 20
// at a scale of 0.9 gives 18 before the font adjusts it.
float TextField::renderedFontSize() const {
    const TextLayout& l = layout();
    if (!m_html) return l.size();
    Font* f = FontRegistry::find(m_font);
    const float size = std::max(1.0f, m_style.size * m_rich.scale());
    return f ? f->effectiveSize(size) : size;
}

// The reference is to a cached member, whose contents are replaced by the next new layout.
const std::vector<TextLayout::Line>& TextField::lines() const {
    const TextLayout& l = layout();
    return m_html ? m_richLines : l.lines();
}

// The box counts, not the text: an empty field keeps its full area, and text running over the edge
// does not enlarge it.
Rect TextField::getBounds(const DisplayObject* targetSpace) const {
    return transformRect({0, 0, m_boxW, m_boxH}, targetSpace);
}

// Paints all lines into one texture cut to the box. It reads m_layout directly, so layout() must
// have run, as it has in render.
void TextField::buildVector(VectorFont& font) {
    const TextLayout& l = m_layout;
    // The part of the text inside the box, in whole pixels.
    const Rect& b = l.bounds();
    int x0 = std::max(0, static_cast<int>(std::floor(b.x)));
    int y0 = std::max(0, static_cast<int>(std::floor(b.y)));
    // With a box 100 wide and text from -5 to 115, x0 is 0 and x1 is 100. If nothing of the text
    // lies inside the box, the method returns without a texture.
    int x1 = std::min(static_cast<int>(std::ceil(m_boxW)), static_cast<int>(std::ceil(b.x + b.width)) + 2);
    int y1 = std::min(static_cast<int>(std::ceil(m_boxH)), static_cast<int>(std::ceil(b.y + b.height)));
    if (x1 <= x0 || y1 <= y0) return;
    Bitmap canvas;
    canvas.width = x1 - x0;
    canvas.height = y1 - y0;
    canvas.rgba.assign(static_cast<std::size_t>(canvas.width) * canvas.height * 4, 0);
    // The picture is white throughout and only alpha is written below, so the vertex colour can
    // tint it and a plain colour change needs no repainting.
    for (std::size_t i = 0; i < canvas.rgba.size(); i += 4)
        canvas.rgba[i] = canvas.rgba[i + 1] = canvas.rgba[i + 2] = 255;
    for (const auto& line : l.lines()) {
        auto glyphs = font.renderLine(line.text, l.size(), m_style.bold, m_style.italic);
        if (!glyphs) continue;
        const int ox = static_cast<int>(line.x) - x0, oy = static_cast<int>(line.y) - y0;
        for (int y = 0; y < glyphs->height; ++y) {
            const int cy = oy + y;
            if (cy < 0 || cy >= canvas.height) continue;
            for (int x = 0; x < glyphs->width; ++x) {
                const int cx = ox + x;
                if (cx < 0 || cx >= canvas.width) continue;
                const unsigned a = glyphs->pixel(x, y)[3];
                std::uint8_t* d = canvas.pixel(cx, cy);
                // Blending keeps ink that an overlapping line left earlier: 128 over 128 gives 128
                // + 63 = 191.
                d[3] = static_cast<std::uint8_t>(a + d[3] * (255 - a) / 255);  // white over white
            }
        }
    }
    m_texture = Texture::fromPixels(canvas.width, canvas.height, canvas.rgba.data());
    m_texture->name = "text";
    m_textureRect = {static_cast<float>(x0), static_cast<float>(y0), static_cast<float>(canvas.width),
                     static_cast<float>(canvas.height)};
}

// The caller has to empty m_texture, m_glyphs and m_glyphColors first, because this method adds to
// the lists and may leave the texture unset.
void TextField::buildRich() {
    // Vector runs go into one coloured picture; bitmap-font runs become glyph quads.
    const Rect& b = m_rich.bounds();
    int x0 = std::max(0, static_cast<int>(std::floor(b.x)));
    int y0 = std::max(0, static_cast<int>(std::floor(b.y)));
    int x1 = std::min(static_cast<int>(std::ceil(m_boxW)), static_cast<int>(std::ceil(b.x + b.width)) + 2);
    int y1 = std::min(static_cast<int>(std::ceil(m_boxH)), static_cast<int>(std::ceil(b.y + b.height)));
    Bitmap canvas;
    bool painted = false;
    if (x1 > x0 && y1 > y0) {
        canvas.width = x1 - x0;
        canvas.height = y1 - y0;
        canvas.rgba.assign(static_cast<std::size_t>(canvas.width) * canvas.height * 4, 0);
    }
    for (const auto& line : m_rich.lines()) {
        for (const auto& p : line.pieces) {
            if (!p.font || p.text.empty()) continue;
            if (p.font->isBitmap()) {
                static_cast<BitmapFont*>(p.font)->layoutLine(p.text, p.style.size, p.x, p.y, m_glyphs);
                // Keeps the colours parallel to the glyphs. resize fills only the new places: if a
                // piece brings the glyphs from 5 to 8, entries 5 to 7 get its colour and earlier
                // ones keep theirs.
                m_glyphColors.resize(m_glyphs.size(), p.style.color);
                continue;
            }
            // Comes after the bitmap branch, so bitmap glyphs are placed even when no canvas was
            // made.
            if (canvas.empty()) continue;
            auto glyphs =
                static_cast<VectorFont*>(p.font)->renderLine(p.text, p.style.size, p.style.bold, p.style.italic);
            if (!glyphs) continue;
            const unsigned src[3] = {(p.style.color >> 16) & 0xFF, (p.style.color >> 8) & 0xFF, p.style.color & 0xFF};
            const int ox = static_cast<int>(p.x) - x0, oy = static_cast<int>(p.y) - y0;
            for (int y = 0; y < glyphs->height; ++y) {
                const int cy = oy + y;
                if (cy < 0 || cy >= canvas.height) continue;
                for (int x = 0; x < glyphs->width; ++x) {
                    const int cx = ox + x;
                    if (cx < 0 || cx >= canvas.width) continue;
                    const unsigned a = glyphs->pixel(x, y)[3];
                    // Also keeps the division below valid: with a at least 1, outA cannot be 0.
                    if (a == 0) continue;
                    std::uint8_t* d = canvas.pixel(cx, cy);
                    const unsigned da = d[3];
                    const unsigned outA = a + da * (255 - a) / 255;
                    // Dividing by outA stores colour that is not multiplied by alpha. Red at alpha
                    // 128 over opaque blue gives outA 255, red 128 and blue 127; over an empty
                    // pixel red stays 255 with alpha 128.
                    for (int k = 0; k < 3; ++k)
                        d[k] = static_cast<std::uint8_t>((src[k] * a + d[k] * da * (255 - a) / 255) / outA);
                    d[3] = static_cast<std::uint8_t>(outA);
                    painted = true;
                }
            }
        }
    }
    // With bitmap runs only, the canvas stays blank and no texture is made for it.
    if (!painted) return;
    m_texture = Texture::fromPixels(canvas.width, canvas.height, canvas.rgba.data());
    m_texture->name = "text";
    m_textureRect = {static_cast<float>(x0), static_cast<float>(y0), static_cast<float>(canvas.width),
                     static_cast<float>(canvas.height)};
}

void TextField::render(Painter& painter, const RenderState& state) {
    // Runs before m_drawingValid is tested, because it may clear that flag.
    const TextLayout& l = layout();
    if (m_html ? m_rich.lines().empty() : (!m_usedFont || l.lines().empty())) return;
    if (!m_drawingValid && m_html) {
        m_texture.reset();
        m_glyphs.clear();
        m_glyphColors.clear();
        buildRich();
        m_drawingValid = true;
    }
    if (!m_drawingValid) {
        m_texture.reset();
        m_glyphs.clear();
        m_glyphColors.clear();
        if (m_usedFont->isBitmap()) {
            auto& bf = static_cast<BitmapFont&>(*m_usedFont);
            for (const auto& line : l.lines()) bf.layoutLine(line.text, l.size(), line.x, line.y, m_glyphs);
        } else {
            buildVector(static_cast<VectorFont&>(*m_usedFont));
        }
        m_drawingValid = true;
    }
    // Rich text carries its colours in the picture and per glyph.
    const std::uint32_t rgba = vertexColor(m_html ? 0xFFFFFFu : m_color, state.alpha);
    std::array<Vertex, 4> v{};
    auto emit = [&](const Rect& r, const Texture& t, std::uint32_t color) {
        quadVertices(r, state.matrix, v);
        const Rect uv = t.uv();
        // The corners run top left, top right, bottom right, bottom left, and must match the order
        // in which quadVertices writes the positions.
        v[0].u = uv.x, v[0].v = uv.y;
        v[1].u = uv.x + uv.width, v[1].v = uv.y;
        v[2].u = uv.x + uv.width, v[2].v = uv.y + uv.height;
        v[3].u = uv.x, v[3].v = uv.y + uv.height;
        for (auto& p : v) p.rgba = color;
        painter.drawQuad(v, &t, state.blend);
    };
    if (m_texture) emit(m_textureRect, *m_texture, rgba);
    for (std::size_t i = 0; i < m_glyphs.size(); ++i) {
        const auto& g = m_glyphs[i];
        if (!g.glyph->texture) continue;
        // The colour list is filled only for rich text; for plain text it is empty, so each glyph
        // takes the field's colour.
        const std::uint32_t c = i < m_glyphColors.size() ? vertexColor(m_glyphColors[i], state.alpha) : rgba;
        emit({g.x, g.y, g.width, g.height}, *g.glyph->texture, c);
    }
}

void TextField::onDispose() {
    m_texture.reset();
    m_glyphs.clear();
    m_glyphColors.clear();
    // The layout stays valid; clearing this flag makes a later render build the drawing again
    // instead of showing the emptied one.
    m_drawingValid = false;
}

}  // namespace rt
