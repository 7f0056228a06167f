#pragma once

#include "runtime/display/Quad.h"

#include <string>

namespace game {

class cQuad;
using cQuadPtr = std::shared_ptr<cQuad>;

// A plain rectangle with a string id, used as a touchable row or a backdrop.
class cQuad : public rt::Quad {
public:
    // premultipliedAlpha is accepted for the callers' sake; the renderer always blends
    // premultiplied colours.
    static cQuadPtr create(float width, float height, std::uint32_t color = 0xFFFFFF, bool premultipliedAlpha = true);

    std::string idx;

protected:
    cQuad(float width, float height, std::uint32_t color) : rt::Quad(width, height, color) {}
};

}  // namespace game
