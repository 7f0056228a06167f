#include "game/managers/EventManager.h"

namespace game {

std::shared_ptr<EventManager> EventManager::create() { return std::shared_ptr<EventManager>(new EventManager()); }

}  // namespace game
