#pragma once

#include <cairo.h>

#include <cstdint>
#include <filesystem>
#include <initializer_list>
#include <string>
#include <utility>

struct SDL_Surface;
typedef struct _TTF_Font TTF_Font;

namespace contentgen {

// A colour with straight alpha, components 0..1.
struct Rgba {
    double r = 0, g = 0, b = 0, a = 1;
    static Rgba hex(std::uint32_t rgb, double alpha = 1.0);
    Rgba withAlpha(double alpha) const { return {r, g, b, alpha}; }
    // Mixes towards `other` by t (0 keeps this colour).
    Rgba mix(const Rgba& other, double t) const;
    Rgba lighter(double t) const { return mix({1, 1, 1, a}, t); }
    Rgba darker(double t) const { return mix({0, 0, 0, a}, t); }
};

using Stops = std::initializer_list<std::pair<double, Rgba>>;

// A transparent ARGB picture drawn with cairo. Pictures leave the tool as straight-alpha
// RGBA PNG or as JPEG.
class Canvas {
public:
    Canvas(int width, int height);
    ~Canvas();
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    cairo_t* cr() const { return m_cr; }
    cairo_surface_t* surface() const { return m_surface; }
    int width() const { return m_width; }
    int height() const { return m_height; }

    // Straight-alpha RGBA32 copy; the caller frees it with SDL_FreeSurface.
    SDL_Surface* toSdl() const;
    [[nodiscard]] bool savePng(const std::filesystem::path& file) const;
    [[nodiscard]] bool saveJpg(const std::filesystem::path& file, int quality) const;
    // Copies `other` with its top-left corner at (x, y) in device pixels.
    void blit(const Canvas& other, double x, double y, double alpha = 1.0);

private:
    int m_width, m_height;
    cairo_surface_t* m_surface;
    cairo_t* m_cr;
};

// Path and paint helpers in the current user space of the context.
namespace draw {
void roundedRect(cairo_t* cr, double x, double y, double w, double h, double r);
void setColor(cairo_t* cr, const Rgba& c);
void setLinear(cairo_t* cr, double x0, double y0, double x1, double y1, Stops stops);
void setRadial(cairo_t* cr, double cx, double cy, double r0, double r1, Stops stops);
// Regular star with n points centred on (cx, cy).
void star(cairo_t* cr, double cx, double cy, double outer, double inner, int points, double rotation = 0);
// The current path filled with a vertical gradient from top to bottom of [y, y + h] and
// outlined; keeps nothing.
void fillVertical(cairo_t* cr, double y, double h, const Rgba& top, const Rgba& bottom, const Rgba& outline,
                  double outlineWidth);
}  // namespace draw

// Draws UTF-8 text rendered by SDL_ttf onto a cairo context.
class TextPainter {
public:
    struct Style {
        Rgba fill{1, 1, 1, 1};
        Rgba outline{0, 0, 0, 0};
        double outlineWidth = 0;  // user units
        Rgba shadow{0, 0, 0, 0};
        double shadowOffset = 0;  // user units, down and right
    };
    // Centres the text on (cx, cy) (user units); `size` is in user units too, so the text
    // follows the context's scale while its pixels stay sharp.
    static void centred(cairo_t* cr, const std::filesystem::path& font, double size, const std::string& text, double cx,
                        double cy, const Style& style);
    // Left-aligned at x, its box's vertical middle at cy.
    static void left(cairo_t* cr, const std::filesystem::path& font, double size, const std::string& text, double x,
                     double cy, const Style& style);
    // Width of the text in user units.
    static double measure(cairo_t* cr, const std::filesystem::path& font, double size, const std::string& text);
    // An open font of that pixel size and outline, cached for the run.
    static TTF_Font* font(const std::filesystem::path& file, int pixelSize, int outline = 0);
    static void closeAll();
    // The coverage of rendered text as an A8 cairo surface (the caller destroys it), or null.
    static cairo_surface_t* coverage(TTF_Font* font, const std::string& text, int& width, int& height);
};

}  // namespace contentgen
