#include "game/screens/PlayScreen.h"

#include "game/base/Global.h"
#include "game/managers/TutorialManager.h"
#include "game/managers/WindowClass.h"
#include "game/managers/WindowManager.h"
#include "runtime/input/InputEvent.h"

namespace game {

void PlayScreen::pauseGame() {
    if (paused) return;
    paused = true;
    if (auto* e = rt::TweenEngine::find()) m_pauseToken = e->pauseAll();
}

void PlayScreen::resumeGame() {
    if (!paused) return;
    paused = false;
    if (auto* e = rt::TweenEngine::find()) e->resumeAll(m_pauseToken);
}

bool PlayScreen::pauseWindowMayOpen() const {
    Global* g = Global::find();
    if (!ready || !g || !g->windowManager || !g->windowManager->initialised() || !pauseWindow()) return false;
    if (!g->windowManager->currentActiveWindow().empty()) return false;
    return !(g->tutorialManager && g->tutorialManager->waitingForPlayer());
}

void PlayScreen::showPauseWindow() {
    Global* g = Global::find();
    const WindowClass* w = pauseWindow();
    if (w && g && g->windowManager && g->windowManager->initialised()) g->windowManager->showWindow(*w);
}

void PlayScreen::pauseFromPlayer() {
    if (!pauseWindowMayOpen()) return;
    pauseGame();
    showPauseWindow();
}

void PlayScreen::OnKeyDown(int keyCode) {
    if (keyCode == rt::Key::Back || keyCode == rt::Key::Escape) pauseFromPlayer();
}

}  // namespace game
