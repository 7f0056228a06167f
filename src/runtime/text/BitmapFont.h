#pragma once

#include "runtime/render/Texture.h"
#include "runtime/text/Font.h"

#include <filesystem>
#include <map>
#include <optional>
#include <string_view>
#include <vector>

namespace rt {

class BitmapFont;
using BitmapFontPtr = std::shared_ptr<BitmapFont>;

// A font drawn from glyph pictures: the text .fnt descriptor (info, common, page, char and
// kerning lines; the same fields as XML are read too) beside its page pictures.
// Sizes scale the native size; bold and italic do not apply.
class BitmapFont final : public Font {
public:
    struct Glyph {
        char32_t id = 0;
        float xOffset = 0, yOffset = 0, xAdvance = 0;  // native pixels
        TexturePtr texture;                            // null for an empty glyph (a space)
    };
    // A glyph placed by layoutLine, in units at the requested size.
    struct Placed {
        const Glyph* glyph;
        float x, y, width, height;
    };

    // Reads the descriptor and the pages it names (relative to its folder). nullptr (and a
    // log line) when the descriptor or a page cannot be read.
    static BitmapFontPtr load(const std::string& name, const std::filesystem::path& descriptor, float scale = 1.0f);
    // From descriptor text and the page textures in page-id order.
    static BitmapFontPtr create(const std::string& name, std::string_view descriptor, std::vector<TexturePtr> pages);
    // The page files a descriptor names, in page-id order (empty when it does not parse).
    static std::vector<std::string> pageFiles(std::string_view descriptor);

    bool isBitmap() const override { return true; }
    float effectiveSize(float size) const override { return size > 0 ? size : m_size; }
    float lineHeight(float size, bool bold, bool italic) override;
    float measure(std::string_view utf8, float size, bool bold, bool italic) override;
    float ascent(float size, bool, bool) override { return m_base * effectiveSize(size) / m_size; }
    // Places one line's glyphs with its top-left at (x, y).
    void layoutLine(std::string_view utf8, float size, float x, float y, std::vector<Placed>& out) const;

    float nativeSize() const { return m_size; }
    const Glyph* glyph(char32_t id) const;

private:
    explicit BitmapFont(std::string name) : Font(std::move(name)) {}
    float kerning(char32_t first, char32_t second) const;

    float m_size = 16;
    float m_lineHeight = 16;
    float m_base = 12;
    std::map<char32_t, Glyph> m_glyphs;
    std::map<std::pair<char32_t, char32_t>, float> m_kerning;
    std::vector<TexturePtr> m_pages;
};

}  // namespace rt
