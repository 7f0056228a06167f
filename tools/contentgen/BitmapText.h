#pragma once

#include "Canvas.h"

#include <cairo.h>

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>

namespace contentgen {

// Text drawn from a generated .fnt bitmap font, tinted like the game tints it.
class BitmapText {
public:
    BitmapText() = default;
    ~BitmapText();
    BitmapText(const BitmapText&) = delete;
    BitmapText& operator=(const BitmapText&) = delete;

    bool load(const std::filesystem::path& fnt);
    // Width of one line at `size` units.
    double measure(const std::string& text, double size) const;
    // Height of one line at `size` units.
    double lineHeight(double size) const { return m_size > 0 ? m_lineHeight * size / m_size : size; }
    // Draws one line centred on (cx, cy) at `size` units.
    void centred(cairo_t* cr, const std::string& text, double cx, double cy, double size, const Rgba& color);
    // Draws one line starting at x, its middle at cy.
    void left(cairo_t* cr, const std::string& text, double x, double cy, double size, const Rgba& color);

private:
    struct Char {
        int x, y, w, h, xo, yo, adv;
    };
    cairo_surface_t* pageFor(const Rgba& c);
    std::filesystem::path m_dir;
    std::string m_pageFile;
    int m_size = 0, m_lineHeight = 0, m_base = 0;
    std::map<unsigned long, Char> m_chars;
    std::map<std::uint32_t, cairo_surface_t*> m_pages;
};

}  // namespace contentgen
