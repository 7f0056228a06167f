/*
 * Fills a picture with smooth pseudo-random grey by summing layers of gradient noise. render()
 * builds one seeded gradient table and one plan of cell counts, then asks sample() for a grey per
 * pixel; sample() calls layer() once per octave and doubles the cell count each time. The table is
 * not changed after construction, so a pixel's value does not depend on the order in which pixels
 * are computed.
 */
#include "runtime/render/FractalNoise.h"

#include "runtime/core/Random.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace rt {
namespace {

// A permutation of 0..255 and one unit gradient per entry, from the seed.
struct Lattice {
    std::array<std::uint8_t, 256> perm{};
    std::array<float, 256> gx{}, gy{};

    explicit Lattice(std::uint64_t seed) {
        // The shuffle and the angles draw from the same generator, so changing the order or number
        // of draws changes the picture a seed gives.
        Random random(seed);
        for (int i = 0; i < 256; ++i) perm[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(i);
        for (int i = 255; i > 0; --i)
            std::swap(perm[static_cast<std::size_t>(i)], perm[static_cast<std::size_t>(random.range(0, i))]);
        for (std::size_t i = 0; i < 256; ++i) {
            const double a = random.nextDouble() * 2 * std::numbers::pi;
            gx[i] = static_cast<float>(std::cos(a));
            gy[i] = static_cast<float>(std::sin(a));
        }
    }
    std::size_t at(int x, int y) const {
        // Masking with 255 also folds negative cells into the table (-1 becomes 255), so the
        // pattern repeats every 256 cells along each axis.
        return perm[(static_cast<std::size_t>(perm[static_cast<std::size_t>(x & 255)]) +
                     static_cast<std::size_t>(y & 255)) &
                    255];
    }
    float dot(int ix, int iy, float dx, float dy) const {
        const std::size_t i = at(ix, iy);
        return gx[i] * dx + gy[i] * dy;
    }
};

// Eases 0..1 with zero slope at both ends, so neighbouring cells join without a crease; 0.5 stays
// 0.5.
float fade(float t) { return t * t * t * (t * (t * 6 - 15) + 10); }

// One layer at (x, y) in lattice units; the lattice wraps after wrapX/wrapY cells (0: no wrap).
float layer(const Lattice& l, float x, float y, int wrapX, int wrapY) {
    const int x0 = static_cast<int>(std::floor(x)), y0 = static_cast<int>(std::floor(y));
    const float fx = x - static_cast<float>(x0), fy = y - static_cast<float>(y0);
    // The remainder keeps the sign of v, hence the second step: with n = 4, -1 gives 3 and 4 gives
    // 0.
    auto wrap = [](int v, int n) { return n > 0 ? ((v % n) + n) % n : v; };
    const int xa = wrap(x0, wrapX), xb = wrap(x0 + 1, wrapX), ya = wrap(y0, wrapY), yb = wrap(y0 + 1, wrapY);
    const float u = fade(fx), v = fade(fy);
    const float top = std::lerp(l.dot(xa, ya, fx, fy), l.dot(xb, ya, fx - 1, fy), u);
    const float bottom = std::lerp(l.dot(xa, yb, fx, fy - 1), l.dot(xb, yb, fx - 1, fy - 1), u);
    return std::lerp(top, bottom, v);
}

struct Plan {
    float cellsX, cellsY;  // lattice cells across the picture in the first layer
    bool stitch;
};

Plan planOf(const FractalNoise& n, int width, int height) {
    // A base of zero or less counts as 1 pixel, which avoids a division by zero. 200 pixels at
    // base 64 give 3.125 cells, or 3 when stitched.
    const float bx = n.baseX > 0 ? n.baseX : 1, by = n.baseY > 0 ? n.baseY : 1;
    float cx = static_cast<float>(width) / bx, cy = static_cast<float>(height) / by;
    // Stitched: a whole number of cells, so the last column meets the first.
    if (n.stitch) {
        cx = std::max(1.0f, std::round(cx));
        cy = std::max(1.0f, std::round(cy));
    }
    return {cx, cy, n.stitch};
}

std::uint8_t sample(const Lattice& l, const Plan& p, int octaves, int x, int y, int width, int height) {
    float sum = 0, weight = 1, total = 0;
    float cx = p.cellsX, cy = p.cellsY;
    for (int o = 0; o < octaves; ++o) {
        const float lx = (static_cast<float>(x) + 0.5f) / static_cast<float>(width) * cx;
        const float ly = (static_cast<float>(y) + 0.5f) / static_cast<float>(height) * cy;
        // Stitched counts start whole and double, so the casts lose nothing and each octave wraps
        // at the picture's edge: 3 cells, then 6, then 12.
        const int wx = p.stitch ? static_cast<int>(cx) : 0, wy = p.stitch ? static_cast<int>(cy) : 0;
        sum += layer(l, lx, ly, wx, wy) * weight;
        // Dividing by the summed weights keeps the range independent of the octave count; three
        // octaves add up to 1.75.
        total += weight;
        weight *= 0.5f;
        cx *= 2;
        cy *= 2;
    }
    // Gradient noise lies within about +-0.7; spread it over the grey range.
    const float v = std::clamp(0.5f + sum / total * 0.7f, 0.0f, 1.0f);
    return static_cast<std::uint8_t>(std::lround(v * 255.0f));
}

}  // namespace

Bitmap FractalNoise::render(int width, int height) const {
    Bitmap b;
    if (width <= 0 || height <= 0) return b;
    b.width = width;
    b.height = height;
    b.rgba.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4, 255);
    const Lattice l(seed);
    const Plan p = planOf(*this, width, height);
    // At least one layer runs, so the total weight in sample() is not zero.
    const int layers = std::clamp(octaves, 1, 16);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const std::uint8_t g = sample(l, p, layers, x, y, width, height);
            std::uint8_t* px = b.pixel(x, y);
            px[0] = px[1] = px[2] = g;
        }
    }
    return b;
}

}  // namespace rt
