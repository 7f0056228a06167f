/*
 * Draws two small particle textures in white and greys and saves them as separate pictures instead
 * of atlas sprites. Both shapes are sized as fractions of the side length.
 */
#include "ParticleArt.h"

#include "Canvas.h"
#include "ScreenArt.h"

#include <cmath>

namespace contentgen {

namespace {

// A soft four-pointed sparkle with a glowing core.
void sparkle(cairo_t* cr, double s) {
    const double c = s / 2;
    draw::setRadial(cr, c, c, 0, c, {{0.0, Rgba{1, 1, 1, 0.9}}, {0.35, Rgba{1, 1, 1, 0.35}}, {1.0, Rgba{1, 1, 1, 0}}});
    // Paints the whole square; the gradient reaches zero opacity at the edge midpoints, so the
    // corners stay transparent.
    cairo_paint(cr);
    draw::star(cr, c, c, c * 0.95, c * 0.16, 4);
    draw::setRadial(cr, c, c, 0, c, {{0.0, Rgba{1, 1, 1, 1}}, {1.0, Rgba{1, 1, 1, 0.2}}});
    cairo_fill(cr);
}

// A confetti flake: a small rounded ribbon piece with a brighter fold.
void confetti(cairo_t* cr, double s) {
    cairo_save(cr);
    cairo_translate(cr, s / 2, s / 2);
    // Tilts the flake by about 23 degrees. Its corners lie 0.43 * s from the centre, so it stays
    // inside the square at this angle.
    cairo_rotate(cr, 0.4);
    draw::roundedRect(cr, -s * 0.38, -s * 0.2, s * 0.76, s * 0.4, s * 0.08);
    draw::setLinear(cr, 0, -s * 0.2, 0, s * 0.2, {{0.0, Rgba{1, 1, 1, 1}}, {0.5, Rgba{0.85, 0.85, 0.85, 1}}, {1.0, Rgba{1, 1, 1, 1}}});
    cairo_fill(cr);
    cairo_move_to(cr, 0, -s * 0.2);
    cairo_line_to(cr, 0, s * 0.2);
    draw::setColor(cr, Rgba{0.7, 0.7, 0.7, 1});
    cairo_set_line_width(cr, s * 0.05);
    cairo_stroke(cr);
    cairo_restore(cr);
}

}  // namespace

bool writeMenuParticles(const std::filesystem::path& dir, double scale) {
    bool ok = screenart::writePicture(dir / "particle" / "star_ps_tex.png", 32, 32, scale, [](cairo_t* cr) { sparkle(cr, 32); }, false);
    // The call stands before ok, so the second texture is attempted even if the first failed.
    ok = screenart::writePicture(dir / "particle" / "congrats_texture.png", 24, 24, scale, [](cairo_t* cr) { confetti(cr, 24); }, false) && ok;
    return ok;
}

}  // namespace contentgen
