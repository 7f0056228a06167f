#pragma once

#include <cairo.h>

#include <cstdint>

namespace contentgen {

// The painted background of one hidden-object scene, 824 by 600 units (its left edge lies at
// stage x 200, so a stage position x is x - 200 here). `scene` is the scene id 0..14.
void paintSceneBackground(cairo_t* cr, int scene, std::uint64_t seed);

}  // namespace contentgen
