/*
 * Wraps a new rectangle in a shared pointer; the constructor is protected.
 */
#include "game/base/cQuad.h"

namespace game {

cQuadPtr cQuad::create(float width, float height, std::uint32_t color, bool premultipliedAlpha) {
    (void)premultipliedAlpha;
    return cQuadPtr(new cQuad(width, height, color));
}

}  // namespace game
