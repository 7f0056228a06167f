#pragma once

#include "game/base/ScreenBase.h"
#include "runtime/tween/TweenEngine.h"

namespace game {

// Stands in until its own work lands: it starts, is ready at once, and is killed. It can be
// paused and resumed as the root display does on focus loss.
class Match3Screen : public ScreenBase {
public:
    Match3Screen();
    void Start() override;
    void Kill() override;

    // Freezes the play's tweens and delayed calls (those made later, like a pause window's, run).
    void pauseGame();
    void resumeGame();
    bool paused = false;

private:
    rt::PauseToken m_pauseToken;
};

}  // namespace game
