/*
 * Asks for a yes before the player gives up a play for the decor screen. Yes reverts the saves and
 * fades over; No only hides the window and the play goes on.
 */
#include "game/windows/HiddenObjectScreen/WConfirmToThrone.h"

#include "game/ButtonID.h"
#include "game/LanguageClass.h"
#include "game/TPlayerData.h"
#include "game/managers/WindowManager.h"
#include "game/windows/HiddenObjectScreen/ResultWindowParts.h"

namespace game::windows::HiddenObjectScreen {

void WConfirmToThrone::show(const WindowData*) {
    leaving = false;
    if (WindowManager* wm = ResultWindowParts::windows())
        wm->showSmallWindow(LanguageClass::Loc("Are you sure?"), LanguageClass::Loc("confirm_throne"),
                            ButtonID::NO_BUTTON, ButtonID::YES_BUTTON, false);
}

void WConfirmToThrone::handleButton(const std::string& id) {
    if (id == ButtonID::YES_BUTTON) {
        // A second Yes during the screen change would reload the profile over the next screen.
        if (leaving) return;
        // Set before the revert and the fade, so that No is ignored as well from here on; show
        // clears it for the next opening.
        leaving = true;
        TPlayerData::revertSaves();
        ResultWindowParts::fadeTo(ScreenId::DECORSCREEN_ID);
    } else if (id == ButtonID::NO_BUTTON && !leaving) {
        if (WindowManager* wm = ResultWindowParts::windows()) wm->hideCurrentActiveWindow();
    }
}

}  // namespace game::windows::HiddenObjectScreen
