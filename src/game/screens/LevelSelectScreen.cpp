#include "game/screens/LevelSelectScreen.h"

#include "game/screens/Screens.h"

namespace game {

LevelSelectScreen::LevelSelectScreen() : ScreenBase(Screens::LEVELSCREEN_ID, "LevelSelectScreen") {}

void LevelSelectScreen::Start() {
    ScreenBase::Start();
    ready = true;
}

}  // namespace game
