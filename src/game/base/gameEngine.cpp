/*
 * Keeps one instance, built on first use; reset overwrites it in place.
 */
#include "game/base/gameEngine.h"

namespace game {

gameEngine& gameEngine::getInstance() {
    static gameEngine e;
    return e;
}

void gameEngine::reset() { getInstance() = gameEngine{}; }

}  // namespace game
