/*
 * Shows the figures of a finished clean-aisle game with a tip and a single button to the throne
 * room. show() copies the record, opens the window, adjusts the layout, counts the quest step and
 * starts the entrance animation. kill() stops the tweens that the entrance may have left running.
 */
#include "game/windows/Match3Screen/WCleanAisleComplete.h"

#include "game/ButtonID.h"
#include "game/LanguageClass.h"
#include "game/QuestID.h"
#include "game/base/Global.h"
#include "game/base/cTextField.h"
#include "game/managers/QuestManager.h"
#include "game/managers/WindowData.h"
#include "game/managers/WindowManager.h"
#include "game/utilities/WrapperClass.h"
#include "game/windows/HiddenObjectScreen/ResultWindowParts.h"
#include "game/windows/Match3Screen/Match3Results.h"

namespace game::windows::Match3Screen {

using Parts = HiddenObjectScreen::ResultWindowParts;

void WCleanAisleComplete::show(const WindowData* data) {
    // The flag is static and outlives the window, so without this a second showing would ignore
    // its button.
    leaving = false;
    WindowManager* wm = Parts::windows();
    if (!wm) return;
    // With no data an empty record is used, and its figures read 0.
    const WindowData d = data ? *data : WindowData{};
    record = d;
    wm->showBigWindow(LanguageClass::Loc("level_complete"), Match3Results::cleanAisleText(d), ButtonID::DECOR_BUTTON,
                      "", "", false);
    // Moved up by 30 to leave more room for the tip below.
    if (auto info = Parts::text(objectsDictionary, "widgetNotifInfo")) info->setY(info->y() - 30);
    std::shared_ptr<cTextField> tip;
    if (container) {
        tip = Parts::addTip(*container, 475, false);
        tip->setBoxSize(475, 100);
        // Half of the 475 by 100 box, so the position is the tip's centre.
        tip->setPivot(475.0f / 2, 50);
        tip->setPosition(512, 390);
    }
    if (auto* g = Global::find(); g && g->questManager) g->questManager->changeCounter(QuestID::GAME_M3CLEAN);
    WrapperClass::LogEvent("m3 clean aisle complete");
    Parts::animateEntrance(objectsDictionary, tip);
}

void WCleanAisleComplete::handleButton(const std::string& id) {
    if (id == ButtonID::DECOR_BUTTON) Match3Results::toThroneRoom(leaving);
}

void WCleanAisleComplete::kill() { Parts::stopTweens(objectsDictionary, container); }

}  // namespace game::windows::Match3Screen
