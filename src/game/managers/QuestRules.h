#pragma once

#include "game/TPlayerData.h"

#include <string_view>
#include <vector>

namespace game {

class QuestTable;

// The quest model's rules on plain values: which reports count, when a task is done, which
// quests a pass unlocks and what collecting resets. QuestManager applies them to the profile.
class QuestRules {
public:
    // Quest states of TPlayerData::questState.
    static constexpr int LOCKED = 0, ACTIVE = 1, COMPLETE = 2, COLLECTED = 3;
    // The counter of a timed task before any play.
    static constexpr int kUnplayed = 2147483647;

    // The (id, target) pairs of each active quest, in the active list's order.
    using ActiveTasks = std::vector<std::vector<int>>;

    // The target of the first active task with this id, else 0.
    static int questIdIsActive(const ActiveTasks& active, int id);
    // The index of the first active quest with a task of this id, else -1.
    static int questActiveIdx(const ActiveTasks& active, int id);

    // Whether a report of the id counts, given questIdIsActive of the id: the ids of
    // policies 2, 3 and 5 only while a quest holds them.
    static bool counts(int id, int activeTarget);
    // Whether a counted report is kept in the counter (DECOR_BUY is judged on the decor).
    static bool stored(int id);
    // Adds amount to the id's counter, or sets it; the sum stops at the int range.
    static void apply(std::vector<int>& counters, int id, int amount, bool set);

    // Whether one task is met now: on the profile's own field for the ids judged there, at
    // most the target for the timed ones, at least the target for the rest.
    static bool taskDone(int id, int target, const TPlayerData::State& p);
    // The bit mask of the done tasks (bit k for pair k); a complete quest has every bit.
    static int doneMask(const std::vector<int>& pairs, bool complete, const TPlayerData::State& p);
    static bool allDone(const std::vector<int>& pairs, int mask);

    struct UnlockContext {
        const std::vector<int>* states = nullptr;
        int storyLevel = 0;
        bool desktop = false;
        std::string_view platform;
        bool debugProfile = false;    // the first debug profile gets the prince and the picked quests
        bool blueprintShown = false;  // the first-blueprint tutorial has been shown
    };
    // Whether the locked quest at this position unlocks now.
    static bool unlocks(const QuestTable& table, int position, const UnlockContext& c);

    // What collecting a quest does to the counter of its task 1.
    static void resetOnCollect(std::vector<int>& counters, int task1Id);
    // Pays a reward of a kind (compared in lower case) into the profile; false for a kind
    // that pays nothing. Coins and gems go through the money rules; nothing is saved here.
    static bool payReward(std::string_view kind, int amount, TPlayerData::State& p);
};

}  // namespace game
