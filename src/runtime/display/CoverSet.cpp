#include "runtime/display/CoverSet.h"

#include <algorithm>
#include <cmath>

namespace rt {
namespace {

// Less than the rasterisers' sub-pixel step: a centre this close to an edge may go either way.
constexpr double kTie = 1.0 / 64;

}  // namespace

bool CoverSet::add(const Rect& r) {
    if (full()) return false;
    const double x0 = r.x / m_pixel, y0 = r.y / m_pixel;
    const double x1 = (r.x + r.width) / m_pixel, y1 = (r.y + r.height) / m_pixel;
    if (!std::isfinite(x0) || !std::isfinite(y0) || !std::isfinite(x1) || !std::isfinite(y1)) return true;
    // Pixel i is hidden when its centre i + 0.5 lies strictly inside, clear of the tie zone.
    auto first = [](double v) { return static_cast<long>(std::floor(std::clamp(v, -1e9, 1e9) - 0.5 + kTie)) + 1; };
    auto end = [](double v) { return static_cast<long>(std::ceil(std::clamp(v, -1e9, 1e9) - 0.5 - kTie)); };
    const Box b{first(x0), first(y0), end(x1), end(y1)};
    if (b.x1 > b.x0 && b.y1 > b.y0) m_boxes[m_count++] = b;
    return true;
}

bool CoverSet::hides(const Rect& area) const {
    if (!std::isfinite(area.x) || !std::isfinite(area.y) || !std::isfinite(area.width) || !std::isfinite(area.height))
        return false;
    auto px = [this](float v) { return static_cast<long>(std::lround(std::clamp(v / m_pixel, -1e9f, 1e9f))); };
    const Box b{px(area.x), px(area.y), px(area.x + area.width), px(area.y + area.height)};
    return covered(b, 0);
}

// What of `b` the boxes from `from` on leave uncovered, piece by piece.
bool CoverSet::covered(const Box& b, std::size_t from) const {
    if (b.x1 <= b.x0 || b.y1 <= b.y0) return true;
    for (std::size_t i = from; i < m_count; ++i) {
        const Box& c = m_boxes[i];
        if (c.x1 <= b.x0 || c.x0 >= b.x1 || c.y1 <= b.y0 || c.y0 >= b.y1) continue;
        const long iy0 = std::max(b.y0, c.y0), iy1 = std::min(b.y1, c.y1);
        return covered({b.x0, b.y0, b.x1, iy0}, i + 1) && covered({b.x0, iy1, b.x1, b.y1}, i + 1) &&
               covered({b.x0, iy0, std::max(b.x0, c.x0), iy1}, i + 1) &&
               covered({std::min(b.x1, c.x1), iy0, b.x1, iy1}, i + 1);
    }
    return false;
}

}  // namespace rt
