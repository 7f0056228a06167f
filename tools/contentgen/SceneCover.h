#pragma once

#include "Atlas.h"
#include "Canvas.h"

#include <cstdint>

namespace contentgen {

// Foreground pieces that partly cover findable objects: leaves, grass or straw,
// loose papers, a lying book, the bars of a rack. Each is drawn as if it rose from the bottom edge of its box (opaque
// there, ragged toward the top), `w` by `h` units, in colours near `base`.
// Clutter is an ordinary object standing in front, drawn by the caller from a decoy.
enum class CoverKind { Leaves, Grass, Straw, Papers, Book, Bars, Clutter };

Atlas::DrawFn coverPicture(CoverKind kind, double w, double h, const Rgba& base, std::uint64_t seed);

}  // namespace contentgen
