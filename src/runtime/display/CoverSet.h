#pragma once

#include "runtime/render/Texture.h"

#include <array>
#include <cstddef>

namespace rt {

// Rectangles drawn fully opaque on a target, and whether together they hide every pixel of an
// area: what lies below them there cannot show. Pixels count by their centres, and a centre on
// (or within a hair of) a rectangle's edge counts as not hidden, so the answer never depends on
// how the rasteriser breaks a tie.
class CoverSet {
public:
    static constexpr std::size_t kMaxRects = 8;

    // pixelSize: the target's logical units per pixel.
    explicit CoverSet(float pixelSize = 1) : m_pixel(pixelSize > 0 ? pixelSize : 1) {}

    // False (and nothing kept) once the set is full.
    bool add(const Rect& r);
    std::size_t size() const { return m_count; }
    bool full() const { return m_count == kMaxRects; }
    // Every pixel whose centre lies in `area` (units; as a scissor rounds it) is hidden.
    bool hides(const Rect& area) const;

private:
    struct Box {
        long x0, y0, x1, y1;  // pixels, end exclusive
    };
    bool covered(const Box& b, std::size_t from) const;

    float m_pixel;
    std::array<Box, kMaxRects> m_boxes{};
    std::size_t m_count = 0;
};

}  // namespace rt
