#include "game/screens/Match3HexScreen.h"

#include "game/screens/Screens.h"

namespace game {

Match3HexScreen::Match3HexScreen() : ScreenBase(Screens::MATCH3HEXSCREEN_ID, "Match3HexScreen") {}

void Match3HexScreen::Start() {
    ScreenBase::Start();
    ready = true;
}

}  // namespace game
