#include "game/screens/MainMenuScreen.h"

#include "game/screens/Screens.h"

namespace game {

MainMenuScreen::MainMenuScreen() : ScreenBase(Screens::MAINMENUSCREEN_ID, "MainMenuScreen") {}

void MainMenuScreen::Start() {
    ScreenBase::Start();
    ready = true;
}

}  // namespace game
