/*
 * Works out a level's figures, then judges landings and time-outs against levelComplete, which the
 * first ending sets so that later ones do nothing.
 */
#include "game/match3hex/HoneyGameRules.h"

#include <algorithm>

namespace game::match3hex {

const std::array<std::array<int, 8>, 8> HoneyGameRules::honeyMatchableTiles{{
    {6, 3, 6, 6, 1, 6, 2, 4},
    {5, 1, 6, 0, 0, 1, 3, 6},
    {2, 1, 3, 0, 3, 2, 3, 4},
    {1, 5, 1, 0, 1, 3, 2, 3},
    {1, 0, 1, 6, 6, 1, 1, 3},
    {3, 6, 2, 3, 3, 2, 5, 4},
    {6, 5, 3, 0, 3, 0, 1, 6},
    {2, 1, 3, 1, 6, 6, 3, 4},
}};

// Level 3 gives 45 and level 8 reaches the cap of 70; the clamp keeps the multiplication from
// overflowing.
int HoneyGameRules::goalFor(int level) { return std::min(30 + 5 * std::clamp(level, 0, 1000), 70); }

// The integer division adds 5 seconds per three levels: levels 0 to 2 get 100, level 3 gets 105,
// and level 30 reaches 150.
int HoneyGameRules::secondsFor(int level) { return std::min(100 + 5 * (std::clamp(level, 0, 1000) / 3), 150); }

bool HoneyGameRules::overlaysFor(int level) { return level >= 5; }

void HoneyGameRules::start(int lvl) {
    level = std::max(lvl, 0);
    goal = goalFor(level);
    seconds = secondsFor(level);
    targetCount = 0;
    levelComplete = false;
    rescued = false;
}

bool HoneyGameRules::land() {
    ++targetCount;
    if (targetCount != goal || levelComplete) return false;
    levelComplete = true;
    return true;
}

HoneyGameRules::TimeOut HoneyGameRules::timesUp(bool desktop) {
    if (levelComplete) return TimeOut::Nothing;
    if (!desktop && !rescued) {
        // levelComplete stays false here, so refillTimer() can still say yes; the next time-out
        // ends the game.
        rescued = true;
        return TimeOut::Offer;
    }
    levelComplete = true;
    return TimeOut::End;
}

}  // namespace game::match3hex
