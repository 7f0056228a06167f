/*
 * Asks before the match-3 game is skipped, and on Yes advances the progress, saves it and fades to
 * the hidden-object screen. The leaving flag separates the open window from one already on its way
 * out, and show() clears it.
 */
#include "game/windows/Match3Screen/WConfirmSkip.h"

#include "game/ButtonID.h"
#include "game/LanguageClass.h"
#include "game/TPlayerData.h"
#include "game/base/Screens.h"
#include "game/managers/WindowManager.h"
#include "game/screens/Match3Screen.h"
#include "game/utilities/WrapperClass.h"
#include "game/windows/HiddenObjectScreen/ResultWindowParts.h"

namespace game::windows::Match3Screen {

using Parts = HiddenObjectScreen::ResultWindowParts;

void WConfirmSkip::show(const WindowData*) {
    leaving = false;
    if (WindowManager* wm = Parts::windows())
        wm->showSmallWindow(LanguageClass::Loc("Are you sure?"), LanguageClass::Loc("skip_match3_info"),
                            ButtonID::NO_BUTTON, ButtonID::YES_BUTTON, false);
}

void WConfirmSkip::handleButton(const std::string& id) {
    if (id == ButtonID::YES_BUTTON) {
        // A second Yes during the fade would move the progress on twice.
        if (leaving) return;
        leaving = true;
        TPlayerData::State& p = TPlayerData::state();
        ++p.currentLevelArcade;
        ::game::Match3Screen& screen = Screens::getInstance().get<::game::Match3Screen>();
        // The screen's level is raised first and then copied: 4 becomes 5 in both places.
        ++screen.match3Level;
        p.match3LevelDrop = screen.match3Level;
        // Saved after both counters have changed, so the profile does not hold just one of them.
        TPlayerData::save();
        WrapperClass::LogEvent("skip match 3");
        Parts::fadeTo(ScreenId::HIDDENOBJECT_ID);
    } else if (id == ButtonID::NO_BUTTON && !leaving) {
        if (WindowManager* wm = Parts::windows()) wm->hideCurrentActiveWindow();
    }
}

}  // namespace game::windows::Match3Screen
