#include "game/base/ScreenBase.h"

#include "game/base/Global.h"
#include "game/base/gameEngine.h"
#include "game/managers/WindowManager.h"
#include "game/screens/Screens.h"
#include "runtime/display/Container.h"

namespace game {

void ScreenBase::Start() {
    gameEngine::getInstance()._currentScreen = this;
    if (!m_initOnce) {
        m_initOnce = true;
        _global = &Global::getInstance();
        _screens = &Screens::getInstance();
    }
    Screens::currentSceneID = id;
}

void ScreenBase::PreStart() { gameEngine::getInstance()._currentScreen = this; }

void ScreenBase::loadAssets() { initialize(); }

void ScreenBase::initialize(bool buildInterface) {
    if (buildInterface) buildUI();
}

void ScreenBase::buildUI() {}

void ScreenBase::Kill() {
    ready = false;
    Global* g = Global::find();
    if (g && g->_gameS) g->_gameS->removeAll(true);
    if (g && g->windowManager) g->windowManager->hideAllWindow();
    for (auto& [key, object] : _objects) {
        (void)key;
        if (object) object->removeFromParent(true);
    }
    _objects.clear();
    if (g && g->windowManager) g->windowManager->killWindow();
}

}  // namespace game
