/*
 * Judges quest progress, unlocking and rewards from the values passed in, keeping no state between
 * calls. For a report, counts and stored answer whether it matters and is kept, and apply writes
 * it to the counter that taskDone later compares with the target. doneMask packs those answers
 * into bits, which allDone checks for completeness. unlocks works from a table row and its context
 * alone, while resetOnCollect and payReward make the changes that follow a collected quest.
 */
#include "game/managers/QuestRules.h"

#include "game/Achievement.h"
#include "game/QuestID.h"
#include "game/TGlobalClass.h"
#include "game/managers/QuestTable.h"
#include "runtime/core/Strings.h"

#include <algorithm>
#include <array>
#include <limits>

namespace game {
namespace {

// An index outside the list reads as 0, so a short list needs no padding before it is judged.
int at(const std::vector<int>& v, int i) {
    return i >= 0 && static_cast<std::size_t>(i) < v.size() ? v[static_cast<std::size_t>(i)] : 0;
}

// The quests the first debug profile gets at once (positions).
constexpr std::array<int, 5> kDebugQuests{2, 10, 17, 55, 69};

}  // namespace

// A pair with target 0 is passed over and the search goes on, so 0 always means that no active
// task has a nonzero target for this id.
int QuestRules::questIdIsActive(const ActiveTasks& active, int id) {
    for (const auto& pairs : active)
        for (std::size_t k = 0; k + 1 < pairs.size(); k += 2)
            if (pairs[k] == id && pairs[k + 1] != 0) return pairs[k + 1];
    return 0;
}

// Unlike questIdIsActive, this matches on the id alone, so a task with target 0 still gives its
// quest's index.
int QuestRules::questActiveIdx(const ActiveTasks& active, int id) {
    for (std::size_t i = 0; i < active.size(); ++i)
        for (std::size_t k = 0; k + 1 < active[i].size(); k += 2)
            if (active[i][k] == id) return static_cast<int>(i);
    return -1;
}

bool QuestRules::counts(int id, int activeTarget) {
    if (id < 0 || id >= QuestID::TOTAL_QUEST_ID) return false;
    const int policy = QuestID::policy(id);
    return !((policy == 2 || policy == 3 || policy == 5) && activeTarget == 0);
}

bool QuestRules::stored(int id) { return id != QuestID::DECOR_BUY; }

void QuestRules::apply(std::vector<int>& counters, int id, int amount, bool set) {
    if (id < 0 || id >= QuestID::TOTAL_QUEST_ID) return;
    // The list grows on demand: id 7 on a list of 5 leaves 8 entries, the new ones 0. This must
    // come before the reference below is taken, since a resize can move the elements.
    if (counters.size() <= static_cast<std::size_t>(id)) counters.resize(static_cast<std::size_t>(id) + 1, 0);
    int& c = counters[static_cast<std::size_t>(id)];
    if (set) {
        c = amount;
        return;
    }
    // Summed in a wider type because int overflow is undefined; a counter at 2147483647 plus 1
    // stays there.
    const long long sum = static_cast<long long>(c) + amount;
    c = static_cast<int>(std::clamp<long long>(sum, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

bool QuestRules::taskDone(int id, int target, const TPlayerData::State& p) {
    switch (id) {
        // For the two decor ids the target is an index into decorItemBought, not an amount to
        // reach.
        case QuestID::DECOR_BUY: return at(p.decorItemBought, target) != 0;
        case QuestID::DECOR_SET: return at(p.decorItemBought, target) == 7;
        case QuestID::PLAYER_LEVEL: return p.playerLevel >= target;
        case QuestID::KEEP_COINS: return p.totalCoins >= target;
        case QuestID::ACHIEVEMENT_STAR: return p.achievementStarsEarned >= target;
        case QuestID::ACHIEVEMENT_TROPHY: return at(p.achievementCounter, Achievement::GRAND_CUP) >= target;
        case QuestID::GAME_LEVEL: return p.currentLevelArcade >= target;
        // Lower is better here, so a counter at kUnplayed fails any smaller target.
        case QuestID::HO_TIMED:
        case QuestID::ANAGRAM_TIMED: return at(p.questCount, id) <= target;
        default: return at(p.questCount, id) >= target;
    }
}

int QuestRules::doneMask(const std::vector<int>& pairs, bool complete, const TPlayerData::State& p) {
    int mask = 0;
    // Only the first three pairs are judged. With two tasks and just the second done, k is 2 and
    // the mask becomes 2.
    for (std::size_t k = 0; k + 1 < pairs.size() && k < 6; k += 2)
        if (complete || taskDone(pairs[k], pairs[k + 1], p)) mask |= 1 << (k / 2);
    return mask;
}

bool QuestRules::allDone(const std::vector<int>& pairs, int mask) {
    const int tasks = static_cast<int>(std::min<std::size_t>(pairs.size() / 2, 3));
    // Two tasks want mask 3, so a mask of 2 is not enough. An empty list wants 0, which doneMask
    // returns for it.
    return mask == (1 << tasks) - 1;
}

bool QuestRules::unlocks(const QuestTable& table, int position, const UnlockContext& c) {
    const QuestTable::Row* row = table.row(position);
    if (!row) return false;
    // A dash unlocks at once, skipping the level, platform and blueprint checks below.
    if (row->reqQuest == "-") return true;
    bool yes = true;
    if (!row->reqQuest.empty()) {
        for (std::string_view entry : rt::split(row->reqQuest, ',')) {
            int number = 0;
            // The table numbers quests from 1 and the states from 0, so "3,5" needs states 2 and 4
            // collected. An entry that is no valid number keeps the quest locked.
            const bool named = QuestTable::parseInt(entry, number) && number >= 1 && number <= table.size();
            if (!named || !c.states || at(*c.states, number - 1) != COLLECTED) yes = false;
        }
    }
    const bool special = row->reqLevel == "Special";
    if (!row->reqLevel.empty()) {
        int level = 0;
        if (!special && !QuestTable::parseInt(row->reqLevel, level)) level = 0;
        if (c.storyLevel < level) yes = false;
    }
    const std::string& task1 = row->task1Label();
    if (c.desktop && (task1 == "RATE_GAME" || task1 == "FB_CONNECT" || task1 == "FB_SHARE")) yes = false;
    if (c.platform == "Amazon" && task1 == "RATE_GAME") yes = false;
    // From here on order decides, as each rule overwrites the answer so far: the blueprint rule
    // replaces even a debug unlock by name, and the picked debug positions have the last word.
    if (c.debugProfile && row->name.find("Prince") != std::string::npos) yes = true;
    if (special) yes = c.blueprintShown;
    if (c.debugProfile && std::find(kDebugQuests.begin(), kDebugQuests.end(), position) != kDebugQuests.end())
        yes = true;
    return yes;
}

void QuestRules::resetOnCollect(std::vector<int>& counters, int task1Id) {
    if (task1Id < 0 || task1Id >= QuestID::TOTAL_QUEST_ID) return;
    // A timed counter goes back to kUnplayed because 0 would meet an at-most target straight away.
    // Other ids return to 0 under policies 4 and 5 and otherwise keep their count.
    if (task1Id == QuestID::HO_TIMED || task1Id == QuestID::ANAGRAM_TIMED)
        apply(counters, task1Id, kUnplayed, true);
    else if (const int policy = QuestID::policy(task1Id); policy == 4 || policy == 5)
        apply(counters, task1Id, 0, true);
}

namespace {

void addCapped(int& field, int amount) {
    field =
        static_cast<int>(std::min<long long>(static_cast<long long>(field) + amount, std::numeric_limits<int>::max()));
}

}  // namespace

bool QuestRules::payReward(std::string_view kind, int amount, TPlayerData::State& p) {
    const std::string k = rt::toLower(kind);
    if (k == "money") {
        TGlobalClass::setTotalCoins(amount);
        Achievement::addValue(Achievement::BANKER, amount);
    } else if (k == "magnifier" || k == "binocular" || k == "magnet") {
        const char* amulet = k == "magnifier" ? "MAGNIFIER_HINT" : k == "binocular" ? "BINOCULAR_HINT" : "MAGNET_HINT";
        addCapped(TGlobalClass::countAt(p.currentAmulet, TGlobalClass::amuletId(amulet)), amount);
    } else if (k == "materials") {
        // Each of the three materials gets the full amount: a reward of 5 adds 5 to lumber, nails
        // and bricks alike.
        for (int* m : {&p.totalLumber, &p.totalNail, &p.totalBrick}) addCapped(*m, amount);
    } else if (k == "gem") {
        TGlobalClass::setTotalGems(amount);
    } else {
        return false;
    }
    return true;
}

}  // namespace game
