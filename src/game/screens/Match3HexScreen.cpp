#include "game/screens/Match3HexScreen.h"

#include "game/screens/Screens.h"
#include "runtime/tween/TweenEngine.h"

namespace game {

Match3HexScreen::Match3HexScreen() : ScreenBase(Screens::MATCH3HEXSCREEN_ID, "Match3HexScreen") {}

void Match3HexScreen::Start() {
    ScreenBase::Start();
    ready = true;
}

void Match3HexScreen::Kill() {
    resumeGame();
    ScreenBase::Kill();
}

void Match3HexScreen::pauseGame() {
    if (paused) return;
    paused = true;
    if (auto* e = rt::TweenEngine::find()) m_pauseToken = e->pauseAll();
}

void Match3HexScreen::resumeGame() {
    if (!paused) return;
    paused = false;
    if (auto* e = rt::TweenEngine::find()) e->resumeAll(m_pauseToken);
}

}  // namespace game
