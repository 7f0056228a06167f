/*
 * Decides the outcome of a finished level from plain numbers and flags, with no state kept between
 * calls. The verdict on an outright failed challenge feeds the win test, and the win in turn picks
 * the result window and the next extras position. Money, experience and accuracy are worked out
 * separately, and their fractions are cut off, not rounded.
 */
#include "game/hiddenobject/HOLevelEndRules.h"

#include "game/ConstClass.h"
#include "game/ExtrasID.h"
#include "game/QuestID.h"

#include <algorithm>

namespace game {

int HOLevelEndRules::experience(int modifier, int playerLevel, bool amulet) {
    // modifier x (level / 2) with the fraction dropped at the end: a first-level player earns too.
    int e = modifier * playerLevel / 2;
    // Both divisions are whole-number ones: modifier 5 at level 3 gives 15 / 2 = 7, and the amulet
    // adds 3 for 10.
    if (amulet) e = e + e / 2;
    return e;
}

int HOLevelEndRules::timeBonus(int scoreDisplay, double timeLeft, double totalTime) {
    // Keeps the division below defined and gives the clamp a valid upper bound. A score of 200
    // with 30 of 120 seconds left pays 50.
    if (totalTime <= 0) return 0;
    const double left = std::clamp(timeLeft, 0.0, totalTime);
    return static_cast<int>(static_cast<double>(scoreDisplay) * left / totalTime);
}

bool HOLevelEndRules::challengeFailed(bool quest, bool challengeActive, int gameMode, int customersServed) {
    return quest && challengeActive && gameMode == ConstClass::EXPRESS_MODE && customersServed < kChallengeServed;
}

bool HOLevelEndRules::won(bool challengeFailed, bool cannotFail, bool listedEmpty, bool timesUp) {
    // A time-up loses even with the list empty, unless the play cannot fail.
    return !challengeFailed && (cannotFail || listedEmpty) && !(!cannotFail && timesUp);
}

HOLevelEndRules::ResultWindow HOLevelEndRules::resultWindow(bool won, bool quest, bool extras, int sceneIdx) {
    using W = ResultWindow;
    // A lost quest takes the plain failure window even when extras is also set.
    if (!won) return extras && !quest ? W::ExtrasFailed : W::Failed;
    if (quest) return W::CompleteQuest;
    if (extras) return sceneIdx == kLastExtrasScene ? W::CompleteExtrasAll : W::CompleteExtras;
    return W::Complete;
}

std::vector<int> HOLevelEndRules::modeTasks(int gameMode, int searchMode, bool quest, std::string_view questName) {
    std::vector<int> tasks;
    // The two modes are tested independently, so one play can count for several tasks.
    if (searchMode == ExtrasID::NEGATIVE_MODE) tasks.push_back(QuestID::GAME_NEGATIVE);
    if (gameMode == ExtrasID::MEMORYFLASH_MODE) tasks.push_back(QuestID::GAME_MFLASH);
    if (searchMode == ExtrasID::LENS_MODE) tasks.push_back(QuestID::GAME_LENS);
    if (gameMode == ExtrasID::DIFFERENCE_MODE) tasks.push_back(QuestID::GAME_DIFFERENCE);
    if (searchMode == ExtrasID::HALFBAKED_MODE) tasks.push_back(QuestID::GAME_HALF);
    if (gameMode == ExtrasID::MEMORY_MODE) tasks.push_back(QuestID::GAME_MEMORY);
    if (searchMode == ExtrasID::NIGHT_MODE) tasks.push_back(QuestID::GAME_NIGHT);
    if (gameMode == ConstClass::EXPRESS_MODE) tasks.push_back(QuestID::GAME_EXPRESS);
    if (quest && isPrincePlay(questName)) tasks.push_back(QuestID::CHALLENGE_LEVEL);
    return tasks;
}

int HOLevelEndRules::failedServed(int gameMode, int itemsGot, int customersServed) {
    return gameMode == ExtrasID::MEMORYFLASH_MODE || gameMode == ConstClass::SPECIAL_MODE ? itemsGot : customersServed;
}

int HOLevelEndRules::accuracy(int correct, int miss) {
    // Seven finds and two misses give 77.
    const int taps = correct + miss;
    if (taps <= 0) return 0;
    return static_cast<int>(static_cast<double>(correct) / static_cast<double>(taps) * 100.0);
}

int HOLevelEndRules::extrasLevelAfter(int current, bool won, int sceneIdx) {
    if (!won || sceneIdx == kLastExtrasScene) return 0;
    return current + 1;
}

}  // namespace game
