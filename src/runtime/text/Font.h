#pragma once

#include <memory>
#include <string>
#include <string_view>

namespace rt {

class Font;
using FontPtr = std::shared_ptr<Font>;

// A named face that text layout can measure. Sizes and results are in logical units
// (one unit a stage pixel). Vector faces draw through SDL_ttf, bitmap faces from a picture.
class Font {
public:
    virtual ~Font() = default;
    const std::string& name() const { return m_name; }
    virtual bool isBitmap() const = 0;
    // The size actually used for a requested size (vector faces take whole sizes).
    virtual float effectiveSize(float size) const = 0;
    // Distance from one line's top to the next one's.
    virtual float lineHeight(float size, bool bold, bool italic) = 0;
    // The advance width of a run of text on one line.
    virtual float measure(std::string_view utf8, float size, bool bold, bool italic) = 0;
    // Distance from a line's top to its baseline (runs of different sizes share a baseline).
    virtual float ascent(float size, bool bold, bool italic) { return lineHeight(size, bold, italic) * 0.8f; }

protected:
    explicit Font(std::string name) : m_name(std::move(name)) {}

private:
    std::string m_name;
};

}  // namespace rt
