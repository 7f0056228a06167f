#include "game/screens/HiddenObjectScreen.h"

#include "game/screens/Screens.h"
#include "runtime/tween/TweenEngine.h"

namespace game {

HiddenObjectScreen::HiddenObjectScreen() : ScreenBase(Screens::HIDDENOBJECT_ID, "HiddenObjectScreen") {}

void HiddenObjectScreen::Start() {
    ScreenBase::Start();
    ready = true;
}

void HiddenObjectScreen::Kill() {
    resumeGame();
    ScreenBase::Kill();
}

void HiddenObjectScreen::pauseGame() {
    if (paused) return;
    paused = true;
    if (auto* e = rt::TweenEngine::find()) m_pauseToken = e->pauseAll();
}

void HiddenObjectScreen::resumeGame() {
    if (!paused) return;
    paused = false;
    if (auto* e = rt::TweenEngine::find()) e->resumeAll(m_pauseToken);
}

}  // namespace game
