/*
 * Shows the result of a lost level and takes the player back to the level map with the play's
 * unsaved changes dropped. The leaving flag is cleared by show and set by the first accepted
 * press, so one showing reverts the profile at most once. Closing stops the tweens on the objects
 * that the entrance animated.
 */
#include "game/windows/HiddenObjectScreen/WLevelFailed.h"

#include "game/ButtonID.h"
#include "game/LanguageClass.h"
#include "game/TPlayerData.h"
#include "game/base/cTextField.h"
#include "game/managers/WindowManager.h"
#include "game/utilities/WrapperClass.h"
#include "game/windows/HiddenObjectScreen/ResultWindowParts.h"

namespace game::windows::HiddenObjectScreen {

void WLevelFailed::show(const WindowData* data) {
    shown.leaving = false;
    WindowManager* wm = ResultWindowParts::windows();
    if (!wm) return;
    const int served = data ? data->getInt("custServed") : 0;
    wm->showSmallWindow(LanguageClass::Loc("Level Failed"),
                        LanguageClass::Loc("customer_served") + " " + std::to_string(served), ButtonID::DECOR_BUTTON,
                        "", false);
    if (auto info = ResultWindowParts::text(objectsDictionary, "widgetNotifInfo")) info->setY(info->y() - 50);
    std::shared_ptr<cTextField> tip;
    if (container) tip = ResultWindowParts::addTip(*container, 350, true);
    WrapperClass::LogEvent("HO level failed");
    ResultWindowParts::animateEntrance(objectsDictionary, tip);
}

void WLevelFailed::handleButton(const std::string& id) {
    if (id != ButtonID::DECOR_BUTTON || shown.leaving) return;
    // A second press would reload the profile again over what the map has started to show.
    shown.leaving = true;
    // The revert comes before the fade is requested, so the map opens on the restored profile and
    // not on the lost play's values.
    TPlayerData::revertSaves();
    ResultWindowParts::fadeTo(ScreenId::LEVELSCREEN_ID);
}

void WLevelFailed::kill() { ResultWindowParts::stopTweens(objectsDictionary, container); }

}  // namespace game::windows::HiddenObjectScreen
