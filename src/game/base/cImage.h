#pragma once

#include "runtime/display/Image.h"

namespace game {

class cImage;
using cImagePtr = std::shared_ptr<cImage>;

// An image with a free id and value, and a touch area that is its rectangle grown by
// paddingX on the left and right and paddingY above and below (never its opaque pixels
// alone unless an alpha map is given).
class cImage : public rt::Image {
public:
    static cImagePtr create(rt::TexturePtr texture);

    int idx = 0;
    int value = 0;

    float paddingX() const { return hitMarginX(); }
    float paddingY() const { return hitMarginY(); }
    void setPaddingX(float v) { setHitMargin(v, hitMarginY()); }
    void setPaddingY(float v) { setHitMargin(hitMarginX(), v); }

    // Pool reset: scale 1, rotation 0, white tint, visible, opaque. Touchability, texture,
    // size and paddings stay.
    void reset();

protected:
    explicit cImage(rt::TexturePtr texture) : rt::Image(std::move(texture)) {}
};

}  // namespace game
