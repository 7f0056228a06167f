#pragma once

#include "runtime/render/Bitmap.h"

#include <cstdint>

namespace rt {

// Fractal gradient noise as a grey, opaque picture (red = green = blue, alpha 255): the sum
// of `octaves` layers, each twice the frequency and half the weight of the one before.
// baseX and baseY are the size of the first layer's features in pixels. With `stitch`
// the lattice is fitted to the picture so that it tiles without a seam in both
// directions. The same seed gives the same picture.
struct FractalNoise {
    float baseX = 64;
    float baseY = 64;
    int octaves = 1;
    std::uint64_t seed = 1;
    bool stitch = false;

    Bitmap render(int width, int height) const;
};

}  // namespace rt
