/*
 * Shows the result of a won quest level and, for a prince quest, advances the saved challenge
 * counter while the window opens. The text and tip are adjusted after the window call, and no
 * entrance animation is run on them. The only button accepted fades to the level map.
 */
#include "game/windows/HiddenObjectScreen/WLevelCompleteQuest.h"

#include "game/ButtonID.h"
#include "game/LanguageClass.h"
#include "game/TGlobalClass.h"
#include "game/TPlayerData.h"
#include "game/base/cTextField.h"
#include "game/managers/WindowManager.h"
#include "game/screens/HiddenObjectScreen.h"
#include "game/utilities/WrapperClass.h"
#include "game/windows/HiddenObjectScreen/ResultWindowParts.h"

namespace game::windows::HiddenObjectScreen {

void WLevelCompleteQuest::show(const WindowData* data) {
    WindowManager* wm = ResultWindowParts::windows();
    if (!wm) return;
    const int served = data ? data->getInt("custServed") : 0;
    wm->showSmallWindow(LanguageClass::Loc("level_complete"),
                        LanguageClass::Loc("customer_served") + " " + std::to_string(served), ButtonID::MAP_BUTTON, "",
                        false);
    if (auto info = ResultWindowParts::text(objectsDictionary, "widgetNotifInfo")) info->setY(info->y() - 50);
    if (container) ResultWindowParts::addTip(*container, 375, true);

    // A finished prince-challenge play counts at once; the challenge's next play reads it.
    game::HiddenObjectScreen* screen = ResultWindowParts::hoScreen();
    // The name test is a case-sensitive search for "Prince" anywhere in the quest name. Without a
    // live screen there is no name to test, so nothing is counted.
    if (TGlobalClass::state().HOisQuest && screen && screen->questName.find("Prince") != std::string::npos) {
        TPlayerData::state().princeChallengeIdx += 1;
        // Only this one field is written here, not the whole profile.
        TPlayerData::saveVariable(&TPlayerData::State::princeChallengeIdx);
    }
    WrapperClass::LogEvent("HO quest level completed");
}

void WLevelCompleteQuest::handleButton(const std::string& id) {
    if (id == ButtonID::MAP_BUTTON) ResultWindowParts::fadeTo(ScreenId::LEVELSCREEN_ID);
}

}  // namespace game::windows::HiddenObjectScreen
