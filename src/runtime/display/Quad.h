#pragma once

#include "runtime/display/DisplayObject.h"

#include <array>

namespace rt {

class Quad;
using QuadPtr = std::shared_ptr<Quad>;

// A solid rectangle of one colour from (0, 0) to its size.
class Quad : public DisplayObject {
public:
    static QuadPtr create(float width, float height, std::uint32_t color = 0xFFFFFF);

    std::uint32_t color() const { return m_color; }
    void setColor(std::uint32_t rgb) { m_color = rgb & 0xFFFFFFu; }
    // The unscaled size (width()/height() are the scaled bounds).
    float quadWidth() const { return m_w; }
    float quadHeight() const { return m_h; }
    void setSize(float w, float h) { m_w = w, m_h = h; }
    // An alpha per corner, multiplied into the object's alpha, for a shade that runs across
    // the rectangle (all 1 by default: one flat colour).
    void setCornerAlphas(float topLeft, float topRight, float bottomRight, float bottomLeft) {
        m_corners = {topLeft, topRight, bottomRight, bottomLeft};
    }
    // Top left, top right, bottom right, bottom left.
    const std::array<float, 4>& cornerAlphas() const { return m_corners; }

    Rect getBounds(const DisplayObject* targetSpace) const override;

protected:
    Quad(float w, float h, std::uint32_t color) : m_w(w), m_h(h), m_color(color & 0xFFFFFFu) {}
    void render(Painter& painter, const RenderState& state) override;
    bool opaqueBox(const RenderState& state, Rect& box) const override;

private:
    float m_w, m_h;
    std::uint32_t m_color;
    std::array<float, 4> m_corners{1, 1, 1, 1};
};

}  // namespace rt
