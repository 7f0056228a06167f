/*
 * Marks the screen ready once the base has initialized it, and freezes or resumes the tweens once
 * per pause with a kept token.
 */
#include "game/screens/PlayScreenStandIn.h"

namespace game {

void PlayScreenStandIn::initialize(bool buildInterface) {
    ScreenBase::initialize(buildInterface);
    ready = true;
}

void PlayScreenStandIn::pauseGame() {
    if (paused) return;
    paused = true;
    if (auto* e = rt::TweenEngine::find()) m_pauseToken = e->pauseAll();
}

void PlayScreenStandIn::resumeGame() {
    if (!paused) return;
    paused = false;
    if (auto* e = rt::TweenEngine::find()) e->resumeAll(m_pauseToken);
}

}  // namespace game
