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
    void initialize(bool buildInterface = true) override;
    void pauseOnFocusLoss() override { pauseGame(); }

    // Freezes the play's tweens and delayed calls (those made later, like a pause window's, run).
    void pauseGame();
    void resumeGame();
    bool paused = false;

protected:
    void onKill() override { resumeGame(); }

private:
    rt::PauseToken m_pauseToken;
};

}  // namespace game
