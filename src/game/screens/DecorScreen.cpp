#include "game/screens/DecorScreen.h"

#include "game/TGlobalClass.h"

namespace game {

void DecorScreen::initialize(bool buildInterface) {
    ScreenBase::initialize(buildInterface);
    ready = true;
}

void DecorScreen::updateLocalTime() {
    auto& t = TGlobalClass::state().localTime;
    if (t) *t += 1000;
}

void DecorScreen::updateServerTime() {
    auto& t = TGlobalClass::state().serverTime;
    if (t) *t += 1000;
}

}  // namespace game
