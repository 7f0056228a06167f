#include "game/screens/DecorScreen.h"

#include "game/TGlobalClass.h"
#include "game/screens/Screens.h"
#include "runtime/app/App.h"

namespace game {

DecorScreen::DecorScreen() : ScreenBase(Screens::DECORSCREEN_ID, "DecorScreen") {}

void DecorScreen::Start() {
    ScreenBase::Start();
    if (auto* app = rt::App::find()) app->setFrameRate(60);
    loadAssets();
}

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
