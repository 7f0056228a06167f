#include "game/screens/Match3Screen.h"

#include "game/screens/Screens.h"

namespace game {

Match3Screen::Match3Screen() : PlayScreenStandIn(Screens::MATCH3SCREEN_ID, "Match3Screen") {}

}  // namespace game
