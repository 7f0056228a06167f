#pragma once

#include "Canvas.h"

#include <cairo.h>

namespace contentgen {

// The house palette: warm castle colours.
namespace palette {
inline const Rgba kInk = Rgba::hex(0x2b1606);  // outlines of art and text
inline const Rgba kWoodDark = Rgba::hex(0x4a2a12);
inline const Rgba kWood = Rgba::hex(0x7a4a22);
inline const Rgba kWoodLight = Rgba::hex(0xa8703a);
inline const Rgba kGoldLight = Rgba::hex(0xffe9a0);
inline const Rgba kGold = Rgba::hex(0xe0aa3e);
inline const Rgba kGoldDark = Rgba::hex(0x8a5a14);
inline const Rgba kPanelTop = Rgba::hex(0x74283a);
inline const Rgba kPanelBottom = Rgba::hex(0x3b1120);
inline const Rgba kNightTop = Rgba::hex(0x22355e);
inline const Rgba kNightBottom = Rgba::hex(0x111b36);
}  // namespace palette

// Shared drawing recipes, all in the user units of the context, each centred or boxed as
// its arguments say. They draw; they keep no state.
namespace art {
// A glossy rounded button body filling (x, y, w, h): dark outline, gradient, highlight.
void glossyButton(cairo_t* cr, double x, double y, double w, double h, const Rgba& top, const Rgba& bottom,
                  const Rgba& outline);
// The castle panel: wooden frame, gold trim and a dark gradient field.
void castlePanel(cairo_t* cr, double x, double y, double w, double h, double radius, const Rgba& fieldTop,
                 const Rgba& fieldBottom);
// A translucent dark panel with a thin gold border.
void darkPanel(cairo_t* cr, double x, double y, double w, double h, double radius, double alpha = 0.9);
void coin(cairo_t* cr, double cx, double cy, double r);
void gem(cairo_t* cr, double cx, double cy, double r, const Rgba& light, const Rgba& dark);
void star(cairo_t* cr, double cx, double cy, double r, const Rgba& light, const Rgba& dark);
void bolt(cairo_t* cr, double cx, double cy, double h);
void magnifier(cairo_t* cr, double cx, double cy, double size);
void binoculars(cairo_t* cr, double cx, double cy, double size);
void magnet(cairo_t* cr, double cx, double cy, double size);
void log(cairo_t* cr, double cx, double cy, double length, double r);
void brick(cairo_t* cr, double x, double y, double w, double h);
void nail(cairo_t* cr, double cx, double cy, double length, double angle);
void materials(cairo_t* cr, double cx, double cy, double size);
// A corked flask brimful of blue energy, a bolt on its belly.
void potion(cairo_t* cr, double cx, double cy, double size);
void crown(cairo_t* cr, double cx, double cy, double w, const Rgba& light, const Rgba& dark);
// Soft elliptical shadow under an object.
void shadow(cairo_t* cr, double cx, double cy, double rx, double ry, double alpha = 0.35);
}  // namespace art

}  // namespace contentgen
