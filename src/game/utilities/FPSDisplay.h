#pragma once

#include "runtime/core/Signal.h"
#include "runtime/display/Container.h"

#include <memory>
#include <string>

namespace rt {
class Quad;
class TextField;
}  // namespace rt

namespace game {

// The frame-rate readout of a statistics build: a half-transparent box at the stage's right
// edge, 10 units of it showing until a touch slides it in; every 60th frame it shows the
// average rate of those frames.
class FPSDisplay : public rt::Container {
public:
    static constexpr int kFrames = 60;
    static constexpr float kHiddenX = 170;
    static constexpr float kShownX = 0;
    static constexpr double kSlide = 0.5;

    static std::shared_ptr<FPSDisplay> create();

    // One frame of `seconds`; the enter-frame listener calls it.
    void frame(double seconds);
    // "fps: 59.4": truncated to one decimal, no trailing ".0".
    static std::string format(int frames, double seconds);

    int frameCount = 0;
    double totalTime = 0;
    std::shared_ptr<rt::Quad> fpsBG;
    std::shared_ptr<rt::TextField> fpsDisplay;

protected:
    FPSDisplay() = default;

private:
    void build();
    void slide();
    rt::Connection m_frameLink;
    rt::Connection m_touchLink;
};

}  // namespace game
