/*
 * Turns the Quest elements of an XML document into an indexed list of rows while the table is
 * constructed. The constructor copies the texts, hands the reward text to parseReward and each
 * labelled task's target to parseInt or the decor category lookup, and reports what it cannot read
 * without dropping the row. Afterwards the rows are only read, by position or as flat id and
 * target pairs.
 */
#include "game/managers/QuestTable.h"

#include "game/DecorIDs.h"
#include "game/QuestID.h"
#include "runtime/core/Log.h"
#include "runtime/core/Strings.h"
#include "runtime/xml/XmlDocument.h"

#include <charconv>

namespace game {

// Ids land on even indexes and their targets right after them: with only tasks 1 and 3 labelled
// the result is four numbers, id1, target1, id3, target3.
std::vector<int> QuestTable::Row::taskPairs() const {
    std::vector<int> pairs;
    for (const Task& t : tasks)
        if (!t.label.empty()) {
            pairs.push_back(t.id);
            pairs.push_back(t.target);
        }
    return pairs;
}

// Leaves out untouched on failure, so a caller's default survives. A leading minus is read, a
// leading plus is not.
bool QuestTable::parseInt(std::string_view text, int& out) {
    const std::string_view t = rt::trim(text);
    if (t.empty()) return false;
    int v = 0;
    const auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), v);
    // from_chars stops at the first character it cannot use, so "12a" parses 12 but ends early and
    // is refused here.
    if (ec != std::errc() || end != t.data() + t.size()) return false;
    out = v;
    return true;
}

QuestTable::Reward QuestTable::parseReward(std::string_view text, std::string* warning) {
    Reward r;
    const auto colon = text.find(':');
    // "Coins: 500" gives the kind "Coins", the value "500" and the amount 500. Without a colon the
    // whole text becomes the kind and the value stays empty, which leads to the warning below.
    r.kind = std::string(rt::trim(text.substr(0, colon)));
    if (colon != std::string_view::npos) r.value = std::string(rt::trim(text.substr(colon + 1)));
    int v = 0;
    if (parseInt(r.value, v) && v >= 0)
        r.amount = v;
    else if (warning)
        *warning = "the reward \"" + std::string(text) + "\" pays nothing";
    return r;
}

QuestTable::QuestTable(const rt::XmlElement& root, std::vector<std::string>* warnings) {
    auto warn = [warnings](int position, const std::string& what) {
        const std::string line = "quest " + std::to_string(position + 1) + ": " + what;
        rt::Log::warning("quests: " + line);
        if (warnings) warnings->push_back(line);
    };
    for (const rt::XmlElement& q : root.children("Quest")) {
        // The index this row is about to take. Each Quest element adds exactly one row, mistakes
        // or not, so later quests keep their numbers.
        const int position = static_cast<int>(m_rows.size());
        Row row;
        row.name = q.childText("Quest_Name");
        row.character = q.childText("Char");
        row.reqQuest = std::string(rt::trim(q.childText("Req_Quest")));
        row.reqLevel = std::string(rt::trim(q.childText("Req_Level")));
        row.additionalText = q.childText("Additional_Text");
        row.completeText = q.childText("Quest_Complete_Text");
        row.rewardText = q.childText("Reward");
        std::string rewardWarning;
        row.reward = parseReward(row.rewardText, &rewardWarning);
        if (!rewardWarning.empty()) warn(position, rewardWarning);
        for (int k = 0; k < 3; ++k) {
            const std::string n = "Task_" + std::to_string(k + 1);
            Task& t = row.tasks[static_cast<std::size_t>(k)];
            t.text = q.childText(n);
            t.label = std::string(rt::trim(q.childText(n + "_Label")));
            if (t.label.empty()) continue;
            // Mistakes keep the quiet fallback: an unknown label counts as id 0, a bad target as 0.
            if (auto id = QuestID::byName(t.label))
                t.id = *id;
            else
                warn(position, "the task label \"" + t.label + "\" names no task; it counts as HO_LOCATION");
            const std::string value = q.childText(n + "_Value");
            // Only the first task may name a decor category; tasks 2 and 3 take a plain number
            // whatever their id.
            const bool decor = k == 0 && (t.id == QuestID::DECOR_BUY || t.id == QuestID::DECOR_SET);
            if (decor) {
                if (auto c = DecorIDs::byName(rt::trim(value)))
                    t.target = *c;
                else
                    warn(position, "the decor category \"" + value + "\" is unknown; the target is 0");
            } else if (!parseInt(value, t.target)) {
                t.target = 0;
                warn(position, "the target \"" + value + "\" is no whole number; the target is 0");
            }
        }
        m_rows.push_back(std::move(row));
    }
}

const QuestTable::Row* QuestTable::row(int position) const {
    if (position < 0 || position >= size()) return nullptr;
    return &m_rows[static_cast<std::size_t>(position)];
}

}  // namespace game
