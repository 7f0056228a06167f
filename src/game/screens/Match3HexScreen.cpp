#include "game/screens/Match3HexScreen.h"

#include "game/screens/Screens.h"

namespace game {

Match3HexScreen::Match3HexScreen() : PlayScreenStandIn(Screens::MATCH3HEXSCREEN_ID, "Match3HexScreen") {}

}  // namespace game
