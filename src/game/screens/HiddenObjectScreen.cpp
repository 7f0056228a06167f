#include "game/screens/HiddenObjectScreen.h"

#include "game/screens/Screens.h"
#include "runtime/app/App.h"
#include "runtime/tween/TweenEngine.h"

namespace game {

HiddenObjectScreen::HiddenObjectScreen() : ScreenBase(Screens::HIDDENOBJECT_ID, "HiddenObjectScreen") {}

void HiddenObjectScreen::Start() {
    ScreenBase::Start();
    if (auto* app = rt::App::find()) app->setFrameRate(60);
    loadAssets();
}

void HiddenObjectScreen::initialize(bool buildInterface) {
    ScreenBase::initialize(buildInterface);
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
