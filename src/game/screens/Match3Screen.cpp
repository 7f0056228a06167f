#include "game/screens/Match3Screen.h"

#include "game/screens/Screens.h"

namespace game {

Match3Screen::Match3Screen() : ScreenBase(Screens::MATCH3SCREEN_ID, "Match3Screen") {}

void Match3Screen::Start() {
    ScreenBase::Start();
    ready = true;
}

}  // namespace game
