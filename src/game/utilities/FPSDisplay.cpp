/*
 * Keeps a running count of frames and of the seconds they took, and turns the two into a text once
 * a full batch is in. build() makes the box and the text and hooks up two listeners: the
 * enter-frame one feeds frame(), the touch one calls slide(), which moves the whole container
 * between its two x positions.
 */
#include "game/utilities/FPSDisplay.h"

#include "game/base/cTextField.h"
#include "runtime/display/Event.h"
#include "runtime/display/Quad.h"
#include "runtime/input/TouchEvent.h"
#include "runtime/tween/TweenEngine.h"

#include <cmath>
#include <cstdio>

namespace game {

std::shared_ptr<FPSDisplay> FPSDisplay::create() {
    std::shared_ptr<FPSDisplay> d(new FPSDisplay());
    d->setName("FPSDisplay");
    d->build();
    return d;
}

void FPSDisplay::build() {
    fpsBG = rt::Quad::create(180, 70, 0x000000);
    fpsBG->setName("fpsBG");
    fpsBG->setAlpha(0.5f);
    fpsBG->setX(844);
    addChild(fpsBG);
    fpsDisplay = cTextField::create(180, 70, "", "bradyttf", 35, 0xFFFFFF);
    fpsDisplay->setName("fpsDisplay");
    fpsDisplay->setX(844);
    fpsDisplay->setTouchable(false);
    addChild(fpsDisplay);
    // The box starts at 844, so at x 170 its left edge stands at 1014.
    setX(kHiddenX);

    m_frameLink =
        on<rt::EnterFrameEvent>(rt::EventType::EnterFrame, [this](rt::EnterFrameEvent& e) { frame(e.passedTime()); });
    m_touchLink = on<rt::TouchEvent>(rt::EventType::Touch, [this](rt::TouchEvent& e) {
        if (e.getTouch(this, rt::TouchPhase::Began)) slide();
    });
}

void FPSDisplay::frame(double seconds) {
    totalTime += seconds;
    // The count restarts after each batch, so format() gets exactly kFrames here.
    if (++frameCount % kFrames != 0) return;
    fpsDisplay->setText(format(frameCount, totalTime));
    frameCount = 0;
    totalTime = 0;
}

std::string FPSDisplay::format(int frames, double seconds) {
    if (seconds <= 0) return "fps: 0";
    // The step sums are not exact: 60 steps of 1/60 must still read 60, not 59.9.
    const long tenths = static_cast<long>(std::floor(frames / seconds * 10 + 1e-6));
    // 60 frames in 1.01 s give 594 tenths, so "fps: 59.4"; 600 tenths give "fps: 60".
    std::string s = "fps: " + std::to_string(tenths / 10);
    if (tenths % 10) s += "." + std::to_string(tenths % 10);
    return s;
}

void FPSDisplay::slide() {
    auto* engine = rt::TweenEngine::find();
    // A touch in mid-slide, say at x 80, counts as hidden and heads for 0.
    const float target = x() == kShownX ? kHiddenX : kShownX;
    if (!engine) {
        setX(target);
        return;
    }
    engine->to(std::static_pointer_cast<FPSDisplay>(shared_from_this()), kSlide, rt::TweenVars().prop("x", target));
}

}  // namespace game
