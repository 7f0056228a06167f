#pragma once

#include <string>
#include <vector>

namespace game {

// The twelve achievements: ids, tier targets, coin rewards, titles. Progress is counted in
// TPlayerData::achievementCounter by addValue; tiers are claimed one at a time, in order,
// and counted in achievementState.
class Achievement {
public:
    static constexpr int NUMISMATIST = 0;
    static constexpr int CARD_TRADER = 1;
    static constexpr int BANKER = 2;
    static constexpr int HARVESTER = 3;
    static constexpr int ITEM_HUNTER = 4;
    static constexpr int MAKEOVER = 5;
    static constexpr int CRYPTOGRAPHER = 6;
    static constexpr int ANTIQUARY = 7;
    static constexpr int EXPLORER = 8;
    static constexpr int APIARIST = 9;
    static constexpr int PYROTECHNICIAN = 10;
    static constexpr int GRAND_CUP = 11;
    static constexpr int ACHIEVEMENT_COUNT = 12;

    using Targets = std::vector<std::vector<int>>;

    struct State {
        Targets ALL_TARGET;         // the targets in force
        Targets ALL_TARGET_NORMAL;  // from the achievements file
        std::vector<std::string> TITLE;
        std::vector<std::string> INFO;
    };
    static State& state();
    // The built-in table (the shipped file's values) in force.
    static void reset();

    static const Targets ALL_TARGET_CHEAT;
    static const Targets REWARDS;

    // The achievements file's reader: the targets become the normal table and the table in force.
    static void setAchievements(Targets normal, std::vector<std::string> titles, std::vector<std::string> infos);
    // Chosen at every profile load: the cheat table for the cheat-targets debug profile.
    static void useCheatTargets(bool cheat);

    // Adds n to the counter of id and puts the counters into the profile's store.
    static void addValue(int id, int n = 1);
    // The next tier of id (0-based) when its target is reached, else -1.
    static int claimableTier(int id);
    static bool rewardAvailable();
    // Claims the next tier of id when reached: pays its coins, counts a third tier for
    // GRAND_CUP, and saves the profile. False when nothing is claimable.
    static bool claim(int id);
};

}  // namespace game
