#pragma once

#include "game/base/ScreenBase.h"
#include "runtime/tween/TweenEngine.h"

namespace game {

// What the four game screens share until their own work lands: they load their files, build
// their layout and are ready, and can be paused and resumed as the root display does on
// focus loss.
class PlayScreenStandIn : public ScreenBase {
public:
    using ScreenBase::ScreenBase;
    void Start() override;
    void initialize(bool buildInterface = true) override;
    void Kill() override;

    // Freezes the play's tweens and delayed calls (those made later, like a pause window's, run).
    void pauseGame();
    void resumeGame();
    bool paused = false;

private:
    rt::PauseToken m_pauseToken;
};

}  // namespace game
