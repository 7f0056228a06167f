/*
 * Finds a bar-carrying screen by casting the engine's current screen or one looked up by id; a
 * screen of another type gives null.
 */
#include "game/managers/BarScreen.h"

#include "game/base/ScreenBase.h"
#include "game/base/Screens.h"
#include "game/base/gameEngine.h"

namespace game {

BarScreen* BarScreen::current() {
    if (auto* screen = dynamic_cast<BarScreen*>(gameEngine::getInstance()._currentScreen)) return screen;
    return dynamic_cast<BarScreen*>(Screens::getInstance().byId(ScreenId::LEVELSCREEN_ID));
}

BarScreen* BarScreen::throneRoom() {
    return dynamic_cast<BarScreen*>(Screens::getInstance().byId(ScreenId::DECORSCREEN_ID));
}

}  // namespace game
