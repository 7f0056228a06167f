/*
 * Records a finished honey game and shows its result. show() takes the numbers from the window
 * data, keeps them for the harness, feeds the achievement and quest counters, then opens the
 * shared big window and adds a tip to it. The button fades to the decor screen, and kill() stops
 * the tweens on the window's objects.
 */
#include "game/windows/Macth3HexScreen/WLevelComplete.h"

#include "game/Achievement.h"
#include "game/ButtonID.h"
#include "game/LanguageClass.h"
#include "game/QuestID.h"
#include "game/TGlobalClass.h"
#include "game/base/Global.h"
#include "game/base/cTextField.h"
#include "game/managers/QuestManager.h"
#include "game/managers/WindowManager.h"
#include "game/utilities/WrapperClass.h"
#include "game/windows/HiddenObjectScreen/ResultWindowParts.h"
#include "runtime/display/Container.h"
#include "runtime/tween/TweenEngine.h"

namespace game::windows::Macth3HexScreen {

using Parts = windows::HiddenObjectScreen::ResultWindowParts;

// For 12, 10, 50, 20 the first line ends in "12 / 10" and the second holds 50, a plus sign and 20,
// each amount after the dollar text. A bonus of 0 drops the plus part.
std::string WLevelComplete::bodyText(int honeyCollected, int goal, int coinsEarned, int bonusCoins) {
    std::string body = LanguageClass::Loc("honey_collected") + std::to_string(honeyCollected) + " / " +
                       std::to_string(goal) + "\n" + LanguageClass::Loc("coins_earned") + LanguageClass::Loc("dollar") +
                       std::to_string(coinsEarned);
    if (bonusCoins > 0)
        body += " + " + LanguageClass::Loc("dollar") + std::to_string(bonusCoins) + " " +
                LanguageClass::Loc("complete_bonus");
    return body;
}

void WLevelComplete::show(const WindowData* data) {
    const int collected = data ? data->getInt("honeyCollected") : 0;
    const int goal = data ? data->getInt("goal") : 0;
    const int coins = data ? data->getInt("coinsEarned") : 0;
    const int bonus = data ? data->getInt("bonusCoins", 0) : 0;
    // Stored before the window manager is tested, so the numbers are updated even when no window
    // can open.
    lastHoneyCollected = collected, lastGoal = goal, lastCoins = coins, lastBonus = bonus;
    Achievement::addValue(Achievement::APIARIST, collected);
    Global& g = Global::getInstance();
    if (g.questManager) g.questManager->changeCounter(QuestID::HONEY_COUNT, collected);
    WindowManager* wm = g.windowManager.get();
    if (!wm) return;
    // Reaching the goal exactly is a win: 10 of 10 is complete, 9 of 10 is time up.
    lastTitle = LanguageClass::Loc(collected < goal ? "times_up" : "level_complete");
    wm->showBigWindow(lastTitle, bodyText(collected, goal, coins, bonus), ButtonID::DECOR_BUTTON, "", "", false);
    if (auto info = Parts::text(objectsDictionary, "widgetNotifInfo")) info->setY(info->y() - 30);
    std::shared_ptr<cTextField> tip;
    if (container) {
        tip = cTextField::create(475, 100, TGlobalClass::getTips(), "amble", 20, 0xFFFFFF);
        tip->setName("tip");
        tip->setTouchable(false);
        // The pivot is the middle of the 475 by 100 field, so the position below is its centre.
        tip->setPivot(475.0f / 2, 50);
        tip->setPosition(512, 390);
        container->addChild(tip);
    }
    if (g.questManager) g.questManager->changeCounter(QuestID::GAME_M3HEX);
    WrapperClass::LogEvent("honey game complete");
    // The tip is null here when there was no container.
    Parts::animateEntrance(objectsDictionary, tip);
}

void WLevelComplete::handleButton(const std::string& id) {
    if (id == ButtonID::DECOR_BUTTON) Parts::fadeTo(ScreenId::DECORSCREEN_ID);
}

void WLevelComplete::kill() { Parts::stopTweens(objectsDictionary, container); }

}  // namespace game::windows::Macth3HexScreen
