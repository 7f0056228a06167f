#include "game/screens/PlumberScreen.h"

#include "game/screens/Screens.h"

namespace game {

PlumberScreen::PlumberScreen() : ScreenBase(Screens::PLUMBERSCREEN_ID, "PlumberScreen") {}

void PlumberScreen::Start() {
    ScreenBase::Start();
    ready = true;
}

}  // namespace game
