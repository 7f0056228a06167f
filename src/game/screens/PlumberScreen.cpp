#include "game/screens/PlumberScreen.h"

#include "game/screens/Screens.h"
#include "runtime/app/App.h"
#include "runtime/tween/TweenEngine.h"

namespace game {

PlumberScreen::PlumberScreen() : ScreenBase(Screens::PLUMBERSCREEN_ID, "PlumberScreen") {}

void PlumberScreen::Start() {
    ScreenBase::Start();
    if (auto* app = rt::App::find()) app->setFrameRate(60);
    loadAssets();
}

void PlumberScreen::initialize(bool buildInterface) {
    ScreenBase::initialize(buildInterface);
    ready = true;
}

void PlumberScreen::Kill() {
    resumeGame();
    ScreenBase::Kill();
}

void PlumberScreen::pauseGame() {
    if (paused) return;
    paused = true;
    if (auto* e = rt::TweenEngine::find()) m_pauseToken = e->pauseAll();
}

void PlumberScreen::resumeGame() {
    if (!paused) return;
    paused = false;
    if (auto* e = rt::TweenEngine::find()) e->resumeAll(m_pauseToken);
}

}  // namespace game
