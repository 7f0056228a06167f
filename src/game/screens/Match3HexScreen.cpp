#include "game/screens/Match3HexScreen.h"

#include "game/screens/Screens.h"
#include "runtime/app/App.h"
#include "runtime/tween/TweenEngine.h"

namespace game {

Match3HexScreen::Match3HexScreen() : ScreenBase(Screens::MATCH3HEXSCREEN_ID, "Match3HexScreen") {}

void Match3HexScreen::Start() {
    ScreenBase::Start();
    if (auto* app = rt::App::find()) app->setFrameRate(60);
    loadAssets();
}

void Match3HexScreen::initialize(bool buildInterface) {
    ScreenBase::initialize(buildInterface);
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
