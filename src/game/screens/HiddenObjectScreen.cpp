#include "game/screens/HiddenObjectScreen.h"

#include "game/screens/Screens.h"

namespace game {

HiddenObjectScreen::HiddenObjectScreen() : PlayScreenStandIn(Screens::HIDDENOBJECT_ID, "HiddenObjectScreen") {}

}  // namespace game
