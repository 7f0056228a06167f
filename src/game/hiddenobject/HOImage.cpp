/*
 * Creates scene images and, on disposal, drops both particle references before the base class
 * cleans up.
 */
#include "game/hiddenobject/HOImage.h"

#include "runtime/particles/ParticleSystem.h"

namespace game {

HOImagePtr HOImage::create(rt::TexturePtr texture) { return HOImagePtr(new HOImage(std::move(texture))); }

void HOImage::onDispose() {
    dummy = {};
    particle.reset();
    foundParticle.reset();
    cImage::onDispose();
}

}  // namespace game
