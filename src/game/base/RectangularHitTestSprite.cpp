/*
 * Answers a hit test with the container itself when the point, in its own coordinates, lies within
 * its bounds.
 */
#include "game/base/RectangularHitTestSprite.h"

namespace game {

RectangularHitTestSpritePtr RectangularHitTestSprite::create() {
    return RectangularHitTestSpritePtr(new RectangularHitTestSprite());
}

rt::DisplayObject* RectangularHitTestSprite::hitTest(rt::Point local) {
    if (!interactive() || numChildren() == 0) return nullptr;
    return getBounds(this).contains(local.x, local.y) ? this : nullptr;
}

}  // namespace game
