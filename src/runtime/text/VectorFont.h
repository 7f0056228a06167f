#pragma once

#include "runtime/render/Bitmap.h"
#include "runtime/text/Font.h"

#include <filesystem>
#include <map>
#include <optional>
#include <tuple>

struct _TTF_Font;

namespace rt {

class VectorFont;
using VectorFontPtr = std::shared_ptr<VectorFont>;

// A TrueType / OpenType face at any size through SDL_ttf. Bold and italic use their own files
// when given, else the library's synthetic styles. Main thread only.
class VectorFont final : public Font {
public:
    // nullptr (and a log line) when the file does not open as a font.
    static VectorFontPtr create(const std::string& name, const std::filesystem::path& regular);
    ~VectorFont() override;

    void addVariant(const std::filesystem::path& file, bool bold, bool italic);

    bool isBitmap() const override { return false; }
    float effectiveSize(float size) const override;
    float lineHeight(float size, bool bold, bool italic) override;
    float measure(std::string_view utf8, float size, bool bold, bool italic) override;
    float ascent(float size, bool bold, bool italic) override;
    // One line in white with straight alpha; nullopt for an empty line.
    std::optional<Bitmap> renderLine(std::string_view utf8, float size, bool bold, bool italic);

private:
    explicit VectorFont(std::string name) : Font(std::move(name)) {}
    _TTF_Font* face(float size, bool bold, bool italic);

    std::map<std::pair<bool, bool>, std::filesystem::path> m_files;  // (bold, italic) -> file
    std::map<std::tuple<int, bool, bool>, _TTF_Font*> m_faces;
};

}  // namespace rt
