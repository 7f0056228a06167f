/*
 * Reads the order of story quests from an events file and holds a quest table against it, adding
 * each broken rule to a Problems object. The caller passes the result of storyTriggers on to
 * checkQuestStory together with a test for portraits. That function first works out every quest's
 * full set of prerequisites and its story level, and the later rules depend on both, so the walk
 * over all rows must finish before them.
 */
#pragma once

// The quest table's story rules: the fixed first rows, the chain of the story triggers, the
// targets the hidden-object game measures, rewards, the rows no other may wait for, the
// decor hints only once the throne room is reachable, and a portrait for every speaker.

#include "content/ContentChecks.h"
#include "game/QuestID.h"
#include "game/managers/QuestLetterRules.h"
#include "game/managers/QuestTable.h"

#include <algorithm>
#include <functional>
#include <set>
#include <string>
#include <vector>

namespace content {

// The quest numbers that story events wait for ("Tap Quest#n"), in the events file's order.
inline std::vector<int> storyTriggers(const fs::path& events, Problems& p) {
    // The prefix "Tap Quest#" is 10 characters long, so substr(10) is the number: "Tap Quest#12"
    // gives 12. Events with anything but a whole number there are passed over. The numbers stay
    // 1-based, as written.
    std::vector<int> out;
    if (const auto doc = loadXml(events, p))
        for (const rt::XmlElement& e : doc->root().children())
            if (const std::string ev = e.childText("Event");
                ev.rfind("Tap Quest#", 0) == 0 && isWholeNumber(ev.substr(10)))
                out.push_back(std::stoi(ev.substr(10)));
    return out;
}

inline void checkQuestStory(const fs::path& file, const std::vector<int>& triggers,
                            const std::function<bool(const std::string&)>& portraitExists, Problems& p) {
    const auto doc = loadXml(file, p);
    if (!doc) return;
    const game::QuestTable t(doc->root());
    const int n = t.size();
    // The loop over the fixed rows dereferences rows 0 to 3, so a shorter table has to end the
    // check here.
    if (n < 4) {
        p.add(file, "holds fewer than the four fixed rows");
        return;
    }
    struct Fixed {
        const char *reqQuest, *reqLevel, *reward, *label;
    };
    const Fixed fixed[] = {{"", "2", "MONEY:10", "HO_LOCATION"},
                           {"", "Special", "MONEY:25", "GAME_M3MATERIAL"},
                           {"", "20", "MATERIALS:5", "GAME_M3CLEAN"},
                           {"1", "", "MAGNIFIER:1", "HO_LOCATION"}};
    // Text is compared exactly, and the row must have a single task pair whose count is 1.
    for (int i = 0; i < 4; ++i) {
        const auto& r = *t.row(i);
        const auto& f = fixed[i];
        const auto pairs = r.taskPairs();
        if (r.reqQuest != f.reqQuest || r.reqLevel != f.reqLevel || r.rewardText != f.reward ||
            r.task1Label() != f.label || pairs.size() != 2 || pairs[1] != 1)
            p.add(file, "quest " + std::to_string(i + 1) + " must stay as the game starts it");
    }
    // Each quest's prerequisites, direct and indirect, and the highest story level on the way.
    std::vector<std::set<int>> before(static_cast<std::size_t>(n));
    // A level of -1 marks a quest not walked yet. Any value from 0 up makes walk return at once,
    // so finished results are reused.
    std::vector<int> level(static_cast<std::size_t>(n), -1);
    std::function<void(int, std::vector<bool>&)> walk = [&](int q, std::vector<bool>& seen) {
        const auto qi = static_cast<std::size_t>(q);
        if (level[qi] >= 0) return;
        // Meeting a quest again before its level is set means a cycle. If quests 1 and 2 wait for
        // each other, walk goes 1, 2, 1 and reports quest 1; setting a level here ends the
        // recursion, and the outer call for quest 1 later overwrites it.
        if (seen[qi]) {
            p.add(file, "quest " + std::to_string(q + 1) + " waits for itself");
            level[qi] = 0;
            return;
        }
        seen[qi] = true;
        const auto& r = *t.row(q);
        // "Special" counts as level 4 and an empty level as 0. A row without a level that waits
        // for a level 4 quest still ends at 4 through the max below.
        int lv = r.reqLevel == "Special" ? 4 : (isWholeNumber(r.reqLevel) ? std::stoi(r.reqLevel) : 0);
        if (r.reqQuest != "-" && r.reqLevel != "Special")
            for (const auto& e : split(r.reqQuest, ',')) {
                int k = 0;
                if (!game::QuestTable::parseInt(e, k) || k < 1 || k > n) continue;
                // The prerequisite is walked first so that its own set and level are filled in
                // before they are merged into this quest's.
                walk(k - 1, seen);
                before[qi].insert(k - 1);
                before[qi].insert(before[static_cast<std::size_t>(k - 1)].begin(),
                                  before[static_cast<std::size_t>(k - 1)].end());
                lv = std::max(lv, level[static_cast<std::size_t>(k - 1)]);
            }
        level[qi] = lv;
    };
    for (int q = 0; q < n; ++q) {
        std::vector<bool> seen(static_cast<std::size_t>(n), false);
        walk(q, seen);
    }
    // Neighbouring triggers are compared after conversion to 0-based rows. For triggers 3 and 7,
    // row 6 must have row 2 among its direct or indirect prerequisites; a number outside the table
    // is reported the same way.
    for (std::size_t k = 1; k < triggers.size(); ++k) {
        const int a = triggers[k - 1] - 1, b = triggers[k] - 1;
        if (a < 0 || b < 0 || a >= n || b >= n || !before[static_cast<std::size_t>(b)].count(a))
            p.add(file, "the story's quest " + std::to_string(b + 1) + " must wait for quest " + std::to_string(a + 1));
    }
    std::set<int> needed;
    for (const auto& s : before)
        for (int q : s) needed.insert(q);
    const std::set<std::string> services{"RATE_GAME", "FB_CONNECT", "FB_SHARE"};
    const std::set<std::string> throneRoom{"DECOR_BUY",  "LUCKY_SPIN", "DECOR_OWN",
                                           "SWAP_DECOR", "DECOR_SET",  "ITEM_CRAFT"};
    for (int q = 0; q < n; ++q) {
        const auto& r = *t.row(q);
        const std::string where = "quest " + std::to_string(q + 1) + ": ";
        if (r.reward.amount <= 0) p.add(file, where + "the reward \"" + r.rewardText + "\" pays nothing");
        const auto pairs = r.taskPairs();
        // Pairs are a task and its count. Testing k + 1 against the size copes with an empty list
        // and ignores an unpaired last value.
        for (std::size_t k = 0; k + 1 < pairs.size(); k += 2)
            if (pairs[k] == game::QuestID::HO_MULTIPLE && pairs[k + 1] != 2 && pairs[k + 1] != 4 && pairs[k + 1] != 6 &&
                pairs[k + 1] != 8)
                p.add(file, where + "HO_MULTIPLE measures 2, 4, 6 or 8 finds only");
        if (services.count(r.task1Label()) && needed.count(q))
            p.add(file, where + "a service quest may be off, so no other quest may wait for it");
        // The level compared is the inherited one, so a row may leave its own level empty if a
        // prerequisite already reaches 4.
        if (throneRoom.count(r.task1Label()) && level[static_cast<std::size_t>(q)] < 4)
            p.add(file, where + "points at the throne room before story level 4");
        if (r.name.find("Prince") != std::string::npos && r.task1Label() != "CHALLENGE_LEVEL")
            p.add(file, where + "only a prince challenge has \"Prince\" in its name");
        if (!portraitExists(game::QuestLetterRules::portraitKey(r.character)))
            p.add(file, where + "the speaker \"" + r.character + "\" has no portrait " +
                            game::QuestLetterRules::portraitKey(r.character));
    }
}

}  // namespace content
