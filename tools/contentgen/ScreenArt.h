#pragma once

#include "Canvas.h"

#include <cairo.h>

#include <filesystem>
#include <functional>
#include <string>

namespace contentgen {

class FontRegistry;

// Recipes shared by the screens' own atlases (title screen, level map, achievements).
namespace screenart {

struct Colours {
    Rgba top, bottom, outline;
};
inline const Colours kBlue{Rgba::hex(0x62bdf5), Rgba::hex(0x1f5fb8), Rgba::hex(0x0f2a52)};
inline const Colours kGreen{Rgba::hex(0x98e25e), Rgba::hex(0x3a9222), Rgba::hex(0x173f0c)};
inline const Colours kRed{Rgba::hex(0xf47a62), Rgba::hex(0xb0261a), Rgba::hex(0x4a0d08)};
inline const Colours kGoldBtn{Rgba::hex(0xffdf7a), Rgba::hex(0xc0801a), Rgba::hex(0x5a3405)};
inline const Colours kPurple{Rgba::hex(0xc99aee), Rgba::hex(0x6a3496), Rgba::hex(0x2d1245)};

// A glossy round button filling an s by s box, gold rim, with an icon painted on top in the
// box's units.
void roundButton(cairo_t* cr, double s, const Colours& c, const std::function<void(cairo_t*, double c)>& icon);
// Text with a dark outline and a soft drop shadow, centred on (cx, cy).
void outlinedText(cairo_t* cr, const std::filesystem::path& font, double size, const std::string& text, double cx,
                  double cy, const Rgba& fill, double outline = 3);
// A full picture (background) of w by h logical units at `scale`, as JPEG or PNG.
[[nodiscard]] bool writePicture(const std::filesystem::path& file, double w, double h, double scale,
                                const std::function<void(cairo_t*)>& paint, bool jpeg);
// Parchment: a warm paper fill with darker edges over the current path's bounds (x, y, w, h).
void parchment(cairo_t* cr, double x, double y, double w, double h, unsigned seed);
// A gold cup of size s centred on (cx, cy).
void trophy(cairo_t* cr, double cx, double cy, double s);
// HUD pieces shared by the map and the throne room: the red "!" mark, the settings gear and
// the observe eye (icons centred on (c, c)), the counters' plate and the green "+" button.
void exclamation(cairo_t* cr, double w, double h, const FontRegistry& fonts);
void gear(cairo_t* cr, double c, double r);
void eye(cairo_t* cr, double c, double r);
void plateBg(cairo_t* cr, double w, double h);
void plusButton(cairo_t* cr, double s);
// Small deterministic noise in [0, 1) for scattered details.
double hashNoise(unsigned seed, unsigned i);

}  // namespace screenart
}  // namespace contentgen
