/*
 * Keeps the achievement target tables and turns a player's progress into claimable coin rewards.
 * Gameplay adds to a counter in TPlayerData; claimableTier compares that counter with the target
 * of the tier the player has reached, and claim pays for that tier and moves on to the next. The
 * tables live in one shared State, while counters and claimed tiers belong to the loaded profile.
 * An id is the row index in each table, so targets, rewards, titles and infos must keep the same
 * order.
 */
#include "game/Achievement.h"

#include "game/TGlobalClass.h"
#include "game/TPlayerData.h"

#include <climits>

namespace game {

namespace {

// The last row has one tier with target 11: one point for each of the other eleven achievements
// whose third tier is claimed.
const Achievement::Targets kShippedTargets{
    {1000, 2500, 5000}, {10, 25, 50}, {10000, 50000, 100000}, {2000, 5000, 10000}, {3000, 7500, 30000}, {15, 25, 45},
    {5, 15, 35},        {10, 20, 30}, {25, 50, 75},           {250, 1000, 5000},   {100, 500, 1000},    {11}};

const std::vector<std::string> kShippedTitles{"Numismatist", "Quillfen Fan", "Investor",       "Material Collector",
                                              "Item Hunter", "Makeover",     "Lexicomane",     "Antiquary",
                                              "Explorer",    "Apiarist",     "Pyrotechnician", "Grand Trophy"};

const std::vector<std::string> kShippedInfos{"Find hidden coins scattered in HO scenes",
                                             "Complete Quillfen stamp card",
                                             "Make money",
                                             "Gather a sum of 3 resources combined",
                                             "Find items in Hidden Object Scenes",
                                             "Decorate the throne room",
                                             "Complete Anagram levels without using Hints",
                                             "Complete sets of item collection",
                                             "Earn mastery stars from Hidden Object Scene",
                                             "Harvest honey",
                                             "Launch fireworks",
                                             "Unlock all Achievements"};

Achievement::State shippedState() {
    Achievement::State s;
    s.ALL_TARGET = kShippedTargets;
    s.ALL_TARGET_NORMAL = kShippedTargets;
    s.TITLE = kShippedTitles;
    s.INFO = kShippedInfos;
    return s;
}

// Grows a short vector with zeros up to id, so a profile with fewer entries reads as no progress.
// Callers check validId first, since a negative id would turn into a huge index. The reference
// lasts only until the vector is next resized.
int& counterOf(int id) {
    auto& c = TPlayerData::state().achievementCounter;
    if (c.size() <= static_cast<std::size_t>(id)) c.resize(static_cast<std::size_t>(id) + 1, 0);
    return c[static_cast<std::size_t>(id)];
}

int& stateOf(int id) {
    auto& c = TPlayerData::state().achievementState;
    if (c.size() <= static_cast<std::size_t>(id)) c.resize(static_cast<std::size_t>(id) + 1, 0);
    return c[static_cast<std::size_t>(id)];
}

bool validId(int id) { return id >= 0 && id < Achievement::ACHIEVEMENT_COUNT; }

}  // namespace

const Achievement::Targets Achievement::ALL_TARGET_CHEAT{{1, 1, 1}, {1, 1, 1}, {1, 1, 1}, {1, 1, 1},
                                                         {1, 1, 1}, {1, 1, 1}, {1, 1, 1}, {1, 1, 1},
                                                         {1, 1, 1}, {1, 1, 1}, {1, 1, 1}, {11}};

const Achievement::Targets Achievement::REWARDS{{250, 500, 1000}, {250, 500, 1000}, {250, 500, 1000}, {250, 500, 1000},
                                                {250, 500, 1000}, {250, 500, 1000}, {250, 500, 1000}, {250, 500, 1000},
                                                {250, 500, 1000}, {250, 500, 1000}, {250, 500, 1000}, {5000}};

Achievement::State& Achievement::state() {
    static State s = shippedState();
    return s;
}

void Achievement::reset() { state() = shippedState(); }

void Achievement::setAchievements(Targets normal, std::vector<std::string> titles, std::vector<std::string> infos) {
    State& s = state();
    s.ALL_TARGET_NORMAL = std::move(normal);
    // The table in force is replaced too, so a cheat choice made earlier is lost until
    // useCheatTargets is called again.
    s.ALL_TARGET = s.ALL_TARGET_NORMAL;
    s.TITLE = std::move(titles);
    s.INFO = std::move(infos);
}

void Achievement::useCheatTargets(bool cheat) {
    State& s = state();
    s.ALL_TARGET = cheat ? ALL_TARGET_CHEAT : s.ALL_TARGET_NORMAL;
}

void Achievement::addValue(int id, int n) {
    if (!validId(id)) return;
    // Counters of amounts (coins earned) could pass the int range in a very long game: they stop there.
    int& counter = counterOf(id);
    // The sum is taken in long long because an int sum could overflow before the check: 2147483000
    // + 1000 gives 2147484000, which is stored as INT_MAX.
    const long long sum = static_cast<long long>(counter) + n;
    counter = sum > INT_MAX ? INT_MAX : sum < INT_MIN ? INT_MIN : static_cast<int>(sum);
    TPlayerData::saveVariable(&TPlayerData::State::achievementCounter);
}

// The stored state is the number of tiers already claimed, which is also the index of the next
// one. With targets 10, 25, 50 and a counter of 30, state 0 gives 0, state 1 gives 1, and state 2
// gives -1 because 30 is below 50. State 3 is past the last tier and also gives -1.
int Achievement::claimableTier(int id) {
    if (!validId(id)) return -1;
    const Targets& targets = state().ALL_TARGET;
    if (static_cast<std::size_t>(id) >= targets.size()) return -1;
    const std::vector<int>& tiers = targets[static_cast<std::size_t>(id)];
    int tier = stateOf(id);
    if (tier < 0 || static_cast<std::size_t>(tier) >= tiers.size()) return -1;
    return counterOf(id) >= tiers[static_cast<std::size_t>(tier)] ? tier : -1;
}

bool Achievement::rewardAvailable() {
    for (int id = 0; id < ACHIEVEMENT_COUNT; ++id)
        if (claimableTier(id) >= 0) return true;
    return false;
}

bool Achievement::claim(int id) {
    int tier = claimableTier(id);
    if (tier < 0) return false;
    int& claimed = stateOf(id);
    claimed = tier + 1;
    const std::vector<int>& rewards = REWARDS[static_cast<std::size_t>(id)];
    if (static_cast<std::size_t>(tier) < rewards.size())
        TGlobalClass::setTotalCoins(rewards[static_cast<std::size_t>(tier)]);
    // Reached once per achievement, as each claim raises the state by one. The reference claimed
    // stays valid here, because addValue can resize only the counter vector, not the state vector.
    if (claimed == 3) addValue(GRAND_CUP);
    TPlayerData::state().achievementStarsEarned += 1;
    TPlayerData::save();
    return true;
}

}  // namespace game
