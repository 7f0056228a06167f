#pragma once

#include "Canvas.h"

#include <cairo.h>

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace contentgen {

// Pictures from the colour emoji font of Debian's fonts-noto-color-emoji, cropped to their
// opaque pixels. The font is read once, before any drawing thread starts; afterwards the
// glyphs are read-only and every thread may draw them.
class Emoji {
public:
    struct Glyph {
        int width = 0, height = 0;
        std::vector<std::uint32_t> pixels;  // premultiplied ARGB32, as cairo keeps it
        bool empty() const { return pixels.empty(); }
    };

    static const char* fontFile();
    // Renders every sequence of the list (UTF-8); false when the font cannot be opened.
    [[nodiscard]] static bool load(const std::vector<std::string>& sequences);
    // The glyph of a loaded sequence, or an empty one when the font lacks it.
    static const Glyph& glyph(const std::string& sequence);

    // Draws the glyph centred on (cx, cy), its longer side `size` user units, turned by
    // `degrees` clockwise. A tint with alpha > 0 recolours it: its hue and saturation
    // (cairo's HSL colour operator) at that strength.
    static void draw(cairo_t* cr, const Glyph& g, double cx, double cy, double size, double degrees = 0,
                     const Rgba& tint = Rgba{0, 0, 0, 0});
    // The box (w, h) of the glyph at `size` turned by `degrees`.
    static void box(const Glyph& g, double size, double degrees, double& w, double& h);

private:
    static std::map<std::string, Glyph>& cache();
};

}  // namespace contentgen
