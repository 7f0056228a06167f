/*
 * Draws a one-colour rectangle as a single untextured quad with an alpha per corner, and reports
 * the box it hides completely. Drawing, bounds and that box all start from the same local
 * rectangle.
 */
#include "runtime/display/Quad.h"

#include <algorithm>
#include <cmath>

namespace rt {

QuadPtr Quad::create(float width, float height, std::uint32_t color) { return QuadPtr(new Quad(width, height, color)); }

Rect Quad::getBounds(const DisplayObject* targetSpace) const { return transformRect({0, 0, m_w, m_h}, targetSpace); }

void Quad::render(Painter& painter, const RenderState& state) {
    std::array<Vertex, 4> v{};
    quadVertices({0, 0, m_w, m_h}, state.matrix, v);
    for (std::size_t i = 0; i < v.size(); ++i) v[i].rgba = vertexColor(m_color, state.alpha * m_corners[i]);
    painter.drawQuad(v, nullptr, state.blend);
}

}  // namespace rt

namespace rt {

bool Quad::opaqueBox(const RenderState& state, Rect& box) const {
    if (mask() || filter() || !replaces(state)) return false;
    // One translucent corner is enough to let the background through. Judged in 8-bit steps: 0.999
    // gives 254.7, rounds to 255 and passes; 0.99 gives 252 and fails.
    for (float c : m_corners)
        if (std::lround(std::clamp(state.alpha * c, 0.0f, 1.0f) * 255.0f) != 255) return false;
    return axisAlignedBox({0, 0, m_w, m_h}, state.matrix, box);
}

}  // namespace rt
