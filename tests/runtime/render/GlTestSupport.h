/*
 * Gives GL tests one hidden window and painter per suite, with helpers that read pixels as
 * comparable colours and build quads. The window is made before the painter, which needs its
 * context, and outlives it at teardown. If either cannot be made, s_painter stays null and SetUp
 * skips the test before painter() would dereference it.
 */
#pragma once

#include "runtime/platform/Window.h"
#include "runtime/render/Bitmap.h"
#include "runtime/render/GlPainter.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <memory>
#include <ostream>

namespace rt::testing {

// A hidden window with its GL context and a painter, shared by the tests of one suite.
class GlTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        s_window = Window::create("gl test", 64, 64, true);
        if (s_window) s_painter = GlPainter::create();
    }
    static void TearDownTestSuite() {
        s_painter.reset();
        s_window.reset();
    }
    void SetUp() override {
        if (!s_painter) GTEST_SKIP() << "no GL context";
    }
    GlPainter& painter() { return *s_painter; }

    static inline std::unique_ptr<Window> s_window;
    static inline std::unique_ptr<GlPainter> s_painter;
};

struct Rgba {
    int r = 0, g = 0, b = 0, a = 0;
    bool operator==(const Rgba&) const = default;
};
inline std::ostream& operator<<(std::ostream& os, const Rgba& c) {
    return os << "(" << c.r << ", " << c.g << ", " << c.b << ", " << c.a << ")";
}
inline Rgba at(const Bitmap& b, int x, int y) {
    const std::uint8_t* p = b.pixel(x, y);
    return {p[0], p[1], p[2], p[3]};
}
// The tolerance is inclusive and holds for each channel by itself: with the default 2, a red of
// 253 passes for 255 and 252 does not.
inline bool near(const Rgba& a, const Rgba& b, int tolerance = 2) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance &&
           std::abs(a.a - b.a) <= tolerance;
}

// A quad of a texture's region (or a plain colour) at x, y with the given size.
inline std::array<Vertex, 4> quad(float x, float y, float w, float h, std::uint32_t rgba = 0xFFFFFFFF,
                                  const Texture* t = nullptr) {
    Rect uv = t ? t->uv() : Rect{0, 0, 1, 1};
    // Corners go round from the top left: top right, bottom right, bottom left.
    return {Vertex{x, y, uv.x, uv.y, rgba}, Vertex{x + w, y, uv.x + uv.width, uv.y, rgba},
            Vertex{x + w, y + h, uv.x + uv.width, uv.y + uv.height, rgba},
            Vertex{x, y + h, uv.x, uv.y + uv.height, rgba}};
}

}  // namespace rt::testing
