#pragma once

#include <cairo.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace contentgen {

class Canvas;

// A set of named pictures drawn in logical units (hd pixels) and packed into one texture
// atlas: name.png beside name.xml (`<TextureAtlas imagePath><SubTexture name x y width height/>`).
class Atlas {
public:
    using DrawFn = std::function<void(cairo_t*)>;
    struct Entry {
        std::string name;
        double width, height;  // logical units
        DrawFn draw;
    };
    struct Placed {
        std::string name;
        int x, y, width, height;  // pixels of the page
    };

    explicit Atlas(std::string name) : m_name(std::move(name)) {}
    void add(std::string name, double width, double height, DrawFn draw);
    const std::vector<Entry>& entries() const { return m_entries; }
    const std::string& name() const { return m_name; }

    // Draws every entry at `scale`, packs them into a page `pageWidth` pixels wide and writes
    // dir/<name>.png and dir/<name>.xml. Returns false when a file cannot be written.
    [[nodiscard]] bool write(const std::filesystem::path& dir, double scale, int pageWidth,
                             std::vector<Placed>* placedOut = nullptr) const;

private:
    std::string m_name;
    std::vector<Entry> m_entries;
};

// Draws one entry alone into a canvas at `scale` (its size rounded up to whole pixels).
void renderEntry(const Atlas::Entry& e, double scale, Canvas& out);
int scaledPixels(double logical, double scale);

}  // namespace contentgen
