#pragma once

#include <string_view>
#include <vector>

namespace game {

// What the end of a hidden-object level decides, without display: won or lost, the story
// experience and time bonus, the result window of the kind of play, the quest tasks a mode
// counts, the accuracy, where an extras run goes on and when the trader's offer changes.
class HOLevelEndRules {
public:
    static constexpr int kLastExtrasScene = 14;  // winning it ends the run
    static constexpr int kChallengeServed = 15;  // express slots a prince challenge needs
    static constexpr int kTraderEvery = 5;       // plays between two trader offers
    static constexpr int kTraderLevel = 5;       // the player level from which plays count

    // The result windows (WLevelComplete, WLevelCompleteExtras, ... of the hidden-object screen).
    enum class ResultWindow { Complete, CompleteExtras, CompleteExtrasAll, CompleteQuest, Failed, ExtrasFailed };

    // modifier x (playerLevel / 2), truncated; half as much again (truncated) under the amulet.
    static int experience(int modifier, int playerLevel, bool amulet);
    // (shown money x time left) / total time, truncated; the time left counts as at least 0,
    // so a time-up one frame below zero gives no negative bonus.
    static int timeBonus(int scoreDisplay, double timeLeft, double totalTime);
    // A prince-challenge express quest play with fewer than 15 slots served fails outright.
    static bool challengeFailed(bool quest, bool challengeActive, int gameMode, int customersServed);
    // Not failed outright, and either the play cannot fail or every item was listed out,
    // and not a time-up of a play that can fail.
    static bool won(bool challengeFailed, bool cannotFail, bool listedEmpty, bool timesUp);
    // The window that closes the play: quest first, then extras, then the story window.
    static ResultWindow resultWindow(bool won, bool quest, bool extras, int sceneIdx);
    // The quest tasks a won quest or extras play counts by one.
    static std::vector<int> modeTasks(int gameMode, int searchMode, bool quest, std::string_view questName);
    // The count a lost quest play reports: finds in memory flash and item hunt, else served slots.
    static int failedServed(int gameMode, int itemsGot, int customersServed);
    // correct / (correct + miss) x 100, truncated; 0 without any tap.
    static int accuracy(int correct, int miss);
    // The mode's run position after the level: 0 (no run) after a loss or the last scene.
    static int extrasLevelAfter(int current, bool won, int sceneIdx);
    // A play count that brings a new trader offer.
    static bool traderTurn(int playCount) { return playCount > 0 && playCount % kTraderEvery == 0; }
    static bool isPrincePlay(std::string_view questName) { return questName.find("Prince") != std::string_view::npos; }
};

}  // namespace game
