/*
 * Shows the result of a fireworks game and reports it to the achievement and the quests. show()
 * picks the title, has bodyText() write the figures and adds a tip; handleButton() then leaves for
 * the decor screen, once per show. The state is static, so each show() has to reset the leaving
 * flag.
 */
#include "game/windows/PlumberScreen/WLevelComplete.h"

#include "game/Achievement.h"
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
#include "runtime/display/Container.h"

namespace game::windows::PlumberScreen {

using Parts = HiddenObjectScreen::ResultWindowParts;

namespace {

// Does nothing while there is no Global or it has no quest manager.
void questCounter(int id, int amount, bool set = false) {
    if (auto* g = Global::find(); g && g->questManager) g->questManager->changeCounter(id, amount, set);
}

}  // namespace

std::string WLevelComplete::bodyText(const WindowData& d) {
    const int rockets = d.getInt("rocketsLaunched"), target = d.getInt("target");
    const int bonus = d.getInt("bonusCoins");
    std::string coins =
        LanguageClass::Loc("coins_earned") + LanguageClass::Loc("dollar") + std::to_string(d.getInt("coinsEarned"));
    // With 40 coins and a bonus of 20 the line gets a second part, \" + \", the currency sign, 20
    // and the bonus label; a bonus of 0 leaves it out.
    if (bonus > 0)
        coins +=
            " + " + LanguageClass::Loc("dollar") + std::to_string(bonus) + " " + LanguageClass::Loc("complete_bonus");
    return LanguageClass::Loc("rocket_launched") + std::to_string(rockets) + " / " + std::to_string(target) + "\n" +
           LanguageClass::Loc("longest_combo") + std::to_string(d.getInt("longestCombo")) + "\n" + coins;
}

void WLevelComplete::show(const WindowData* data) {
    leaving = false;
    WindowManager* wm = Parts::windows();
    // Without a window manager nothing is counted either, as the counting comes after this return.
    if (!wm) return;
    const WindowData d = data ? *data : WindowData{};
    const int rockets = d.getInt("rocketsLaunched");
    Achievement::addValue(Achievement::PYROTECHNICIAN, rockets);
    questCounter(QuestID::FIREWORKS_LAUNCH, rockets, true);
    // Reaching the target exactly is a success: 12 of 12 is complete, 11 of 12 is time-out.
    const bool complete = rockets >= d.getInt("target");
    wm->showBigWindow(LanguageClass::Loc(complete ? "level_complete" : "times_up"), bodyText(d), ButtonID::DECOR_BUTTON,
                      "", "", false);
    if (auto info = Parts::text(objectsDictionary, "widgetNotifInfo")) info->setY(info->y() - 30);
    if (container) {
        auto tip = Parts::addTip(*container, 475, false);
        tip->setBoxSize(475, 100);
        // The pivot is the middle of the 475 by 100 box, so the position below places its centre.
        tip->setPivot(475.0f / 2, 50);
        tip->setPosition(512, 390);
        Parts::animateEntrance(objectsDictionary, tip);
    }
    questCounter(QuestID::GAME_PLUMBER, 1);
    WrapperClass::LogEvent("plumber game complete");
}

void WLevelComplete::handleButton(const std::string& id) {
    // A second press during the fade is ignored.
    if (leaving || id != ButtonID::DECOR_BUTTON) return;
    leaving = true;
    Parts::fadeTo(ScreenId::DECORSCREEN_ID);
}

void WLevelComplete::kill() { Parts::stopTweens(objectsDictionary, container); }

}  // namespace game::windows::PlumberScreen
