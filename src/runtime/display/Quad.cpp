#include "runtime/display/Quad.h"

namespace rt {

QuadPtr Quad::create(float width, float height, std::uint32_t color) {
    return QuadPtr(new Quad(width, height, color));
}

Rect Quad::getBounds(const DisplayObject* targetSpace) const { return transformRect({0, 0, m_w, m_h}, targetSpace); }

void Quad::render(Painter& painter, const RenderState& state) {
    std::array<Vertex, 4> v{};
    quadVertices({0, 0, m_w, m_h}, state.matrix, v);
    const std::uint32_t rgba = vertexColor(m_color, state.alpha);
    for (auto& p : v) p.rgba = rgba;
    painter.drawQuad(v, nullptr, state.blend);
}

}  // namespace rt
