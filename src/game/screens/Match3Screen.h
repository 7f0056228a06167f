#pragma once

#include "game/base/ScreenBase.h"
#include "runtime/tween/TweenEngine.h"

namespace game {

// Stands in until its own work lands: it loads its files, builds its layout and is ready. It
// can be paused and resumed as the root display does on focus loss.
class Match3Screen : public ScreenBase {
public:
    Match3Screen();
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
