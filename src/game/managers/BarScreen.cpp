#include "game/managers/BarScreen.h"

#include "game/base/ScreenBase.h"
#include "game/base/gameEngine.h"

namespace game {

BarScreen* BarScreen::current() { return dynamic_cast<BarScreen*>(gameEngine::getInstance()._currentScreen); }
BarScreen* BarScreen::throneRoom() { return nullptr; }

}  // namespace game
