#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace contentgen {

// The font mapping of data/fonts.xml: every font name the text fields use, as a vector
// font file or a generated bitmap font (drawn from a vector source).
class FontRegistry {
public:
    struct Font {
        std::string name;
        std::string kind;              // "vector" or "bitmap"
        std::filesystem::path file;    // resolved: the TTF/OTF, or the .fnt descriptor
        std::filesystem::path source;  // bitmap fonts: the vector font they are drawn from
        int size = 0;                  // bitmap: the drawn pixel size; vector: a default size
    };
    // Reads the mapping; false (and a message) when the file is missing or malformed.
    [[nodiscard]] bool load(const std::filesystem::path& dataDir, std::string& error);
    const std::vector<Font>& fonts() const { return m_fonts; }
    // The font of that name (case-insensitive), or nullptr.
    const Font* find(const std::string& name) const;
    // The vector file that draws the name: the file of a vector font or the source of a bitmap one.
    std::filesystem::path vectorFile(const std::string& name) const;
    const std::string& defaultName() const { return m_default; }

private:
    std::vector<Font> m_fonts;
    std::string m_default;
};

}  // namespace contentgen
