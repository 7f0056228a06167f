#include "game/screens/Match3Screen.h"

#include "game/screens/Screens.h"
#include "runtime/app/App.h"
#include "runtime/tween/TweenEngine.h"

namespace game {

Match3Screen::Match3Screen() : ScreenBase(Screens::MATCH3SCREEN_ID, "Match3Screen") {}

void Match3Screen::Start() {
    ScreenBase::Start();
    if (auto* app = rt::App::find()) app->setFrameRate(60);
    loadAssets();
}

void Match3Screen::initialize(bool buildInterface) {
    ScreenBase::initialize(buildInterface);
    ready = true;
}

void Match3Screen::Kill() {
    resumeGame();
    ScreenBase::Kill();
}

void Match3Screen::pauseGame() {
    if (paused) return;
    paused = true;
    if (auto* e = rt::TweenEngine::find()) m_pauseToken = e->pauseAll();
}

void Match3Screen::resumeGame() {
    if (!paused) return;
    paused = false;
    if (auto* e = rt::TweenEngine::find()) e->resumeAll(m_pauseToken);
}

}  // namespace game
