#include "game/screens/DecorScreen.h"

#include "game/screens/Screens.h"

namespace game {

DecorScreen::DecorScreen() : ScreenBase(Screens::DECORSCREEN_ID, "DecorScreen") {}

void DecorScreen::Start() {
    ScreenBase::Start();
    ready = true;
}

}  // namespace game
