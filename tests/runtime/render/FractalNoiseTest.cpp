#include "runtime/render/FractalNoise.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace rt {
namespace {

FractalNoise ribbonNoise(std::uint64_t seed = 5) {
    FractalNoise n;
    n.baseX = 400;
    n.baseY = 50;
    n.octaves = 2;
    n.seed = seed;
    n.stitch = true;
    return n;
}

// The mean step between neighbours along x at column x0 (x0 + 1 wraps to 0).
double stepAcross(const Bitmap& b, int x0) {
    double sum = 0;
    for (int y = 0; y < b.height; ++y) sum += std::abs(int(b.pixel(x0, y)[0]) - int(b.pixel((x0 + 1) % b.width, y)[0]));
    return sum / b.height;
}

double stepDown(const Bitmap& b, int y0) {
    double sum = 0;
    for (int x = 0; x < b.width; ++x) sum += std::abs(int(b.pixel(x, y0)[0]) - int(b.pixel(x, (y0 + 1) % b.height)[0]));
    return sum / b.width;
}

// Grey and opaque, the same picture for the same seed, another one for another seed, and
// values that use the grey range rather than one flat tone.
TEST(FractalNoise, is_grey_opaque_and_repeatable_by_seed) {
    const Bitmap a = ribbonNoise().render(300, 120);
    ASSERT_EQ(a.width, 300);
    ASSERT_EQ(a.height, 120);
    int lo = 255, hi = 0;
    for (int y = 0; y < a.height; ++y) {
        for (int x = 0; x < a.width; ++x) {
            const std::uint8_t* p = a.pixel(x, y);
            ASSERT_EQ(p[0], p[1]);
            ASSERT_EQ(p[1], p[2]);
            ASSERT_EQ(p[3], 255);
            lo = std::min(lo, int(p[0]));
            hi = std::max(hi, int(p[0]));
        }
    }
    EXPECT_GT(hi - lo, 60);
    EXPECT_EQ(ribbonNoise().render(300, 120).rgba, a.rgba);
    EXPECT_NE(ribbonNoise(6).render(300, 120).rgba, a.rgba);
    EXPECT_TRUE(ribbonNoise().render(0, 10).empty());
}

// Stitched, the last column meets the first and the last row the first as smoothly as any
// two neighbours inside: the picture tiles without a seam.
TEST(FractalNoise, stitched_noise_tiles_without_a_seam) {
    const Bitmap b = ribbonNoise().render(300, 120);
    double inside = 0, insideDown = 0;
    for (int x = 0; x + 1 < b.width; ++x) inside = std::max(inside, stepAcross(b, x));
    for (int y = 0; y + 1 < b.height; ++y) insideDown = std::max(insideDown, stepDown(b, y));
    EXPECT_LE(stepAcross(b, b.width - 1), inside + 1);
    EXPECT_LE(stepDown(b, b.height - 1), insideDown + 1);
}

}  // namespace
}  // namespace rt
