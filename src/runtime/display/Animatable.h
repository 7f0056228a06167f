#pragma once

#include <memory>

namespace rt {

// Something the animation clock advances each frame (frame clips, particle systems).
class Animatable {
public:
    virtual ~Animatable() = default;
    // seconds: the frame's step.
    virtual void advanceTime(double seconds) = 0;
    // True once the clock may drop it (a disposed clip, a finished effect).
    virtual bool animationDone() const { return false; }
};

using AnimatablePtr = std::shared_ptr<Animatable>;

}  // namespace rt
