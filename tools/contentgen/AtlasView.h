#pragma once

#include "Canvas.h"

#include <cairo.h>

#include <filesystem>
#include <map>
#include <string>

namespace contentgen {

// A picture file as a premultiplied cairo surface, its colours multiplied by `tint`; null
// when it cannot be read. The caller destroys it.
cairo_surface_t* loadPicture(const std::filesystem::path& file, const Rgba& tint = {1, 1, 1, 1});

// A generated atlas read back from its picture and descriptor, for drawing its textures in
// logical units (pixels divided by the texture-size scale).
class AtlasView {
public:
    AtlasView() = default;
    ~AtlasView();
    AtlasView(const AtlasView&) = delete;
    AtlasView& operator=(const AtlasView&) = delete;

    bool load(const std::filesystem::path& dir, const std::string& name, double scale);
    // Draws the texture centred on (cx, cy), scaled by (sx, sy) (negative mirrors), turned
    // by `rotation` radians clockwise.
    void draw(cairo_t* cr, const std::string& name, double cx, double cy, double sx = 1, double sy = 1,
              double alpha = 1, double rotation = 0) const;
    bool has(const std::string& name) const { return m_rects.count(name) > 0; }
    double width(const std::string& name) const;
    double height(const std::string& name) const;
    cairo_surface_t* page() const { return m_page; }

private:
    struct Rect {
        int x, y, w, h;
    };
    cairo_surface_t* m_page = nullptr;
    double m_scale = 1;
    std::map<std::string, Rect> m_rects;
};

}  // namespace contentgen
