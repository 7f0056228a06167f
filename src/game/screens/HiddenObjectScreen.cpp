#include "game/screens/HiddenObjectScreen.h"

#include "game/screens/Screens.h"

namespace game {

HiddenObjectScreen::HiddenObjectScreen() : ScreenBase(Screens::HIDDENOBJECT_ID, "HiddenObjectScreen") {}

void HiddenObjectScreen::Start() {
    ScreenBase::Start();
    ready = true;
}

}  // namespace game
