/*
 * Adds a loading step that runs init on the EventManager held by Global; it returns true even
 * without one.
 */
#include "game/base/Global.h"
#include "game/base/LoadingHandOver.h"
#include "game/managers/EventManager.h"

namespace game {

void EventManager::registerHandOver() {
    LoadingHandOver::add(LoadingHandOver::Step::EventManager, "EventManager", [](const LoadingHandOver::Context&) {
        Global* g = Global::find();
        if (g && g->eventManager) g->eventManager->init();
        return true;
    });
}

}  // namespace game
