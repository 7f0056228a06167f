#pragma once

#include "game/base/cImage.h"
#include "runtime/display/Point.h"

#include <memory>
#include <string>

namespace rt {
class ParticleSystem;
}

namespace game {

class HOImage;
using HOImagePtr = std::shared_ptr<HOImage>;

// One placed layer of a scene: an image with touch margins, or the opaque pixels of the
// blocker alpha map, and the state of an item instance through its find.
class HOImage : public cImage {
public:
    static HOImagePtr create(rt::TexturePtr texture);

    int type = 0;          // HOObjectType of an item instance; 0 for overlays, blockers, shadows
    int custIndex = 0;     // 1-based slot that wants this instance; 0 until one takes it
    bool found = false;    // set by a right tap; later taps do nothing
    int childIndex = 0;    // its index in its container when it was found
    std::string itemName;  // its base name
    rt::Point dummy;       // the point the hint particle circles with
    std::shared_ptr<rt::ParticleSystem> particle;       // the hint particle pointing at it, or none
    std::shared_ptr<rt::ParticleSystem> foundParticle;  // the particle following its flight, or none

    // The instance belongs to a wanted item of this level (the engine counts the listed ones).
    bool listed() const { return m_listed; }
    void setListed(bool on) { m_listed = on; }

protected:
    explicit HOImage(rt::TexturePtr texture) : cImage(std::move(texture)) {}
    void onDispose() override;

private:
    bool m_listed = false;
};

}  // namespace game
