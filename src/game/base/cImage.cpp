/*
 * Builds images behind a shared pointer and restores a borrowed one's look for reuse.
 */
#include "game/base/cImage.h"

namespace game {

cImagePtr cImage::create(rt::TexturePtr texture) { return cImagePtr(new cImage(std::move(texture))); }

void cImage::reset() {
    setScale(1.0f);
    setRotation(0.0f);
    setColor(0xFFFFFF);
    setVisible(true);
    setAlpha(1.0f);
}

}  // namespace game
