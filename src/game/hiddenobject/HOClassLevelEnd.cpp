// The end of a hidden-object level: payouts, result window, counters, saves and the trader.
#include "game/hiddenobject/HOClass.h"

#include "game/Achievement.h"
#include "game/ConstClass.h"
#include "game/ExtrasID.h"
#include "game/QuestID.h"
#include "game/TGlobalClass.h"
#include "game/TPlayerData.h"
#include "game/base/Global.h"
#include "game/hiddenobject/HOLevelEndRules.h"
#include "game/hiddenobject/HOObjectType.h"
#include "game/managers/CooldownManager.h"
#include "game/managers/QuestManager.h"
#include "game/managers/ScoreManager.h"
#include "game/managers/TimerManager.h"
#include "game/managers/TutorialManager.h"
#include "game/managers/WindowClass.h"
#include "game/managers/WindowData.h"
#include "game/managers/WindowManager.h"
#include "game/screens/HiddenObjectScreen.h"
#include "game/screens/NPC.h"
#include "game/windows/HiddenObjectScreen/WExtrasLevelFailed.h"
#include "game/windows/HiddenObjectScreen/WLevelComplete.h"
#include "game/windows/HiddenObjectScreen/WLevelCompleteExtras.h"
#include "game/windows/HiddenObjectScreen/WLevelCompleteExtrasAll.h"
#include "game/windows/HiddenObjectScreen/WLevelCompleteQuest.h"
#include "game/windows/HiddenObjectScreen/WLevelFailed.h"
#include "runtime/core/Log.h"

#include <string>

namespace game {
namespace {

// Null when there is no Global or it holds no quest manager, so each helper here tests the pointer
// before using it.
QuestManager* quests() {
    auto* g = Global::find();
    return g ? g->questManager.get() : nullptr;
}

// Does nothing without a quest manager, so the steps around a count in levelEnded still run. The
// flag set goes straight to changeCounter; the two timed counters pass true, the others leave it
// false.
void count(int id, int amount = 1, bool set = false) {
    if (QuestManager* q = quests()) q->changeCounter(id, amount, set);
}

bool taskActive(int id) {
    QuestManager* q = quests();
    return q && q->questIdIsActive(id) != 0;
}

const WindowClass& windowOf(HOLevelEndRules::ResultWindow w) {
    using namespace windows::HiddenObjectScreen;
    using R = HOLevelEndRules::ResultWindow;
    switch (w) {
        case R::Complete: return WindowClass::of<WLevelComplete>();
        case R::CompleteExtras: return WindowClass::of<WLevelCompleteExtras>();
        case R::CompleteExtrasAll: return WindowClass::of<WLevelCompleteExtrasAll>();
        case R::CompleteQuest: return WindowClass::of<WLevelCompleteQuest>();
        case R::Failed: return WindowClass::of<WLevelFailed>();
        case R::ExtrasFailed: return WindowClass::of<WExtrasLevelFailed>();
    }
    // Reached only by a value outside the six cases, so even then the caller gets a window class
    // to open.
    return WindowClass::of<WLevelFailed>();
}

// Without a window manager the missing window is only logged. levelEnded does not learn of it and
// goes on with its counters and saves.
void openWindow(HOLevelEndRules::ResultWindow window, const WindowData& data) {
    auto* g = Global::find();
    WindowManager* wm = g ? g->windowManager.get() : nullptr;
    if (!wm) {
        rt::Log::warning("level end: no window layer for " + windowOf(window).qualifiedName());
        return;
    }
    wm->showWindow(windowOf(window), data);
}

// The entry of a per-mode list, or nothing for a mode outside it.
int* modeEntry(std::vector<int>& list, int mode) {
    // A negative mode is stopped here, before countAt can use it as an index. The pointer returned
    // otherwise leads into the vector, so use it at once, before anything resizes the list.
    if (mode < 0) return nullptr;
    return &TGlobalClass::countAt(list, mode);
}

}  // namespace

int HOClass::coinsShown() const {
    int shown = 0;
    for (const HOScene::Placed& p : m_scene.layers)
        if (p.type == HOObjectType::COIN && p.visible) ++shown;
    return shown;
}

void HOClass::levelEnded() {
    // Both collectAllCoins and an empty slot's tweenIn schedule this call, and several of those
    // calls may arrive. The flag is set before any payout, so a second call cannot pay, count or
    // save again.
    if (gameOver) return;
    gameOver = true;
    const TGlobalClass::State& g = TGlobalClass::state();
    TPlayerData::State& p = TPlayerData::state();
    const HOOptions& o = options();
    const bool story = g.arcadeMode;
    const bool quest = g.HOisQuest;
    // A quest takes precedence over extras, so at most one of the two flags is true. The win and
    // loss branches below test them in different orders, and that is harmless only because of this
    // line.
    const bool extras = g.extrasMode && !quest;
    const int gameMode = g.HOGameMode;
    const int searchMode = g.HOSearchMode;
    const std::string& questName = m_screen.questName;
    const int money = m_tally.money();
    const int shownMoney = m_screen.scoreManager ? m_screen.scoreManager->scoreDisplay() : 0;
    const BarTimer* timer = m_screen.timerManager ? &m_screen.timerManager->timer() : nullptr;
    // With no timer manager the times stay 0 and timesUp stays false, so such a level has no timed
    // counters.
    const double timeLeft = timer ? timer->timeLeft : 0;
    const double totalTime = timer ? timer->totalTime : 0;
    const bool timesUp = timer && timer->timesUp;

    const bool challengeFailed =
        HOLevelEndRules::challengeFailed(quest, taskActive(QuestID::CHALLENGE_LEVEL), gameMode, customersServed);
    if (story) {
        // The counter moves on after a win and a loss alike, and before decorOnly is worked out.
        // For a story level, the 4 tested there therefore means that the counter stood at 3 during
        // play.
        ++p.currentLevelArcade;
        const bool amulet = CooldownManager::getCooldown(CooldownManager::STAR) > 0;
        p.accumulatedExp += HOLevelEndRules::experience(TGlobalClass::getMoneyModifier(), p.playerLevel, amulet);
    }
    const bool won = HOLevelEndRules::won(challengeFailed, o.cannotFailLevel, listedItems.empty(), timesUp);
    // The tally must have this number before the window data below reads it back as
    // totalCoinsScattered.
    m_tally.setCoinsShown(coinsShown());
    const HOLevelEndRules::ResultWindow window =
        HOLevelEndRules::resultWindow(won, quest, extras, m_screen.currentSceneIdx);

    if (won) {
        if (story) {
            // Level money is booked in three places: the coin total, the achievement and the quest
            // counter. The time bonus further down goes through the same three in a step of its
            // own, so a change to one booking probably belongs in both.
            TGlobalClass::setTotalCoins(money);
            Achievement::addValue(Achievement::BANKER, money);
            count(QuestID::MONEY_EARNED, money);
        }
        if (quest) {
            openWindow(window, {{"custServed", m_tally.itemsFound()}});
        } else if (extras) {
            ++p.accumulatedEnergy;
            openWindow(window, {{"custServed", m_tally.itemsFound()}});
        } else {
            const bool decorOnly = p.currentLevelArcade == 4;
            // Any one of the three conditions turns the bonus into 0. The zero is still booked and
            // shown, so the window always receives a timeBonus value.
            const bool noBonus = p.relaxMode || gameMode == ConstClass::EXPRESS_MODE || o.bonusMode;
            // The base is the score on display, read at the top of the method, and not the tally's
            // money.
            const int bonus = noBonus ? 0 : HOLevelEndRules::timeBonus(shownMoney, timeLeft, totalTime);
            TGlobalClass::setTotalCoins(bonus);
            Achievement::addValue(Achievement::BANKER, bonus);
            count(QuestID::MONEY_EARNED, bonus);
            openWindow(window, {{"itemsFound", m_tally.itemsFound()},
                                {"totalItems", m_tally.listedItems()},
                                {"coinsFound", m_tally.coinsFound()},
                                {"totalCoinsScattered", m_tally.coinsShown()},
                                {"coinsFromItem", m_tally.moneyFromCoins()},
                                {"decorOnly", decorOnly},
                                {"timeBonus", bonus},
                                {"specialOffer", money}});
        }
        // These tasks count for wins outside story mode only; a lost level never gets here.
        if (!story)
            for (int task : HOLevelEndRules::modeTasks(gameMode, searchMode, quest, questName)) count(task);
    } else if (extras) {
        openWindow(window, {});
    } else if (quest) {
        openWindow(window,
                   {{"custServed", HOLevelEndRules::failedServed(gameMode, m_tally.itemsGot(), customersServed)}});
        // A lost challenge of this kind closes the active quest and moves on to the next index.
        // Each variable is saved by itself because a quest outside story mode reaches neither of
        // the full saves below.
        if (taskActive(QuestID::CHALLENGE_LEVEL) && HOLevelEndRules::isPrincePlay(questName)) {
            QuestManager* q = quests();
            // The result is a position in activeQuest, not a quest id. If it is 2 and
            // activeQuest[2] holds 7, then questState[7] is the entry set to 3. A position out of
            // range skips this step, but the count and the index below still change.
            const int pos = q ? q->questActiveIdx(QuestID::CHALLENGE_LEVEL) : -1;
            if (q && pos >= 0 && pos < static_cast<int>(q->activeQuest.size())) {
                TGlobalClass::countAt(p.questState, q->activeQuest[static_cast<std::size_t>(pos)]) = 3;
                TPlayerData::saveVariable(&TPlayerData::State::questState);
            }
            TGlobalClass::countAt(p.questCount, QuestID::CHALLENGE_LEVEL) = 0;
            TPlayerData::saveVariable(&TPlayerData::State::questCount);
            ++p.princeChallengeIdx;
            TPlayerData::saveVariable(&TPlayerData::State::princeChallengeIdx);
        }
    } else {
        openWindow(window, {{"custServed", m_tally.itemsFound()}});
    }

    if (story) {
        // Story counters run for won and lost levels alike, and before the save, so that the
        // profile written includes them.
        count(QuestID::HO_SINGLE_SESSION);
        const bool anagram = searchMode == ExtrasID::ANAGRAM_MODE;
        if (!m_tally.usedHint() && anagram) Achievement::addValue(Achievement::CRYPTOGRAPHER);
        if (timeLeft > 0) {
            // The fraction is cut off: 180 in total with 42.5 left gives 137. A level whose time
            // ran out has nothing left and leaves both timed counters alone.
            const int spent = static_cast<int>(totalTime - timeLeft);
            count(QuestID::HO_TIMED, spent, true);
            if (anagram) count(QuestID::ANAGRAM_TIMED, spent, true);
        }
        // Written straight into questCount instead of through count(), so the latest level's
        // accuracy replaces the earlier figure and is not added to it.
        if (taskActive(QuestID::HO_ACCURACY))
            TGlobalClass::countAt(p.questCount, QuestID::HO_ACCURACY) =
                HOLevelEndRules::accuracy(m_tally.correctClicks(), m_tally.missClicks());
        if (!m_tally.usedHint()) count(QuestID::HO_NOHINTS);
        if (!TPlayerData::save()) rt::Log::error("level end: the profile was not saved");
    }
    if (extras) {
        // The new level is computed from the old entry and the result, so the entry is read and
        // written through one pointer. A negative mode leaves both lists untouched.
        if (int* level = modeEntry(p.currentLevelExtras, gameMode))
            *level = HOLevelEndRules::extrasLevelAfter(*level, won, m_screen.currentSceneIdx);
        // Overwrites the stored score after a loss as well as a win; no best value is kept here.
        if (int* score = modeEntry(p.scoreExtras, gameMode)) *score = money;
        if (gameMode == ExtrasID::SURVIVAL_MODE) p.survivalTimer = timeLeft;
        if (!TPlayerData::save()) rt::Log::error("level end: the profile was not saved");
    }

    // After the saves: the new play count reaches the store with the next full save.
    if (p.playerLevel >= HOLevelEndRules::kTraderLevel) {
        // Raised before the test, so traderTurn sees the number of the play that has just ended.
        ++p.playHOCount;
        if (HOLevelEndRules::traderTurn(p.playHOCount)) renewTraderOffer();
    }
    if (auto* gl = Global::find(); gl && gl->tutorialManager) gl->tutorialManager->triggerTutorial("level_ended");
}

void HOClass::renewTraderOffer() {
    // Bounded: another qualifying row, or the current one when none other qualifies.
    const int id = NPC::getEventID();
    // A negative id means no event to offer, and the previous one stays in place.
    if (id < 0) return;
    TPlayerData::state().lastNPCEvent = id;
    TPlayerData::saveVariable(&TPlayerData::State::lastNPCEvent);
}

}  // namespace game
