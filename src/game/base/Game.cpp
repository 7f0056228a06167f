#include "game/base/Game.h"

namespace game {

std::shared_ptr<Game> Game::create() { return std::shared_ptr<Game>(new Game()); }

}  // namespace game
