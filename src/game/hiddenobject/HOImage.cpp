#include "game/hiddenobject/HOImage.h"

#include "game/hiddenobject/HOClass.h"
#include "runtime/particles/ParticleSystem.h"

namespace game {

HOImagePtr HOImage::create(rt::TexturePtr texture) { return HOImagePtr(new HOImage(std::move(texture))); }

void HOImage::setListed(bool on) {
    if (on == m_listed) return;
    m_listed = on;
    HOClass::totalListedItems += on ? 1 : -1;
}

void HOImage::onDispose() {
    dummy = {};
    particle.reset();
    foundParticle.reset();
    cImage::onDispose();
}

}  // namespace game
