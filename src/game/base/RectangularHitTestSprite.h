#pragma once

#include "runtime/display/Container.h"

#include <memory>

namespace game {

class RectangularHitTestSprite;
using RectangularHitTestSpritePtr = std::shared_ptr<RectangularHitTestSprite>;

// A container hit anywhere inside the rectangle of its children, the gaps between them
// included; it answers for itself, never with a child. Hidden or untouchable, it answers nothing.
class RectangularHitTestSprite : public rt::Container {
public:
    static RectangularHitTestSpritePtr create();
    rt::DisplayObject* hitTest(rt::Point local) override;

protected:
    RectangularHitTestSprite() = default;
};

}  // namespace game
