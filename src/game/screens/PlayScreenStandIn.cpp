#include "game/screens/PlayScreenStandIn.h"

#include "runtime/app/App.h"

namespace game {

void PlayScreenStandIn::Start() {
    ScreenBase::Start();
    if (auto* app = rt::App::find()) app->setFrameRate(60);
    loadAssets();
}

void PlayScreenStandIn::initialize(bool buildInterface) {
    ScreenBase::initialize(buildInterface);
    ready = true;
}

void PlayScreenStandIn::Kill() {
    resumeGame();
    ScreenBase::Kill();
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
