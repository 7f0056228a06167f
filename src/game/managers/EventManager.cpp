#include "game/managers/EventManager.h"

namespace game {

std::shared_ptr<EventManager> EventManager::create() {
    registerHandOver();
    return std::shared_ptr<EventManager>(new EventManager());
}

}  // namespace game
