#include "game/windows/HiddenObjectScreen/WMemorize.h"

#include "game/ButtonID.h"
#include "game/LanguageClass.h"
#include "game/base/Global.h"
#include "game/base/Screens.h"
#include "game/managers/WindowManager.h"
#include "game/screens/HiddenObjectScreen.h"

namespace game::windows::HiddenObjectScreen {

void WMemorize::show(const WindowData*) {
    auto* g = Global::find();
    if (!g || !g->windowManager) return;
    // The body is a placeholder: the countdown replaces it from the first running frame.
    g->windowManager->showBigWindow(LanguageClass::Loc("memorize_info"), "x", ButtonID::START_BUTTON, "", "", false);
}

void WMemorize::handleButton(const std::string& id) {
    if (id != ButtonID::START_BUTTON) return;
    // Below zero: the next running frame ends the phase and closes the window.
    Screens::getInstance().get<game::HiddenObjectScreen>().onMemorizeTimer = -0.5;
}

}  // namespace game::windows::HiddenObjectScreen
