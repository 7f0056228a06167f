#pragma once

#include <array>
#include <string>
#include <vector>

namespace rt {
class XmlElement;
}

namespace game {

// The quest data file read into rows: a quest is known by its position (its number, as
// prerequisite lists and story triggers write it, is the position plus 1). Every text is kept
// plain as written; the targets and rewards are read once here, with the mistakes logged.
class QuestTable {
public:
    struct Task {
        std::string text;   // the letter's task line ("" for no line)
        std::string label;  // the task id's name as written ("" for no task)
        int id = 0;         // the id the label names (0 for an unknown label)
        int target = 0;     // the target (a decor category for DECOR_BUY and DECOR_SET as task 1)
    };
    struct Reward {
        std::string kind;   // the text before ":" as written
        std::string value;  // the text after ":" as written
        int amount = 0;     // what is paid; 0 for a negative, non-numeric or overflowing value
    };
    struct Row {
        std::string name, character, reqQuest, reqLevel, additionalText, completeText, rewardText;
        Reward reward;
        std::array<Task, 3> tasks;
        // The tasks with a label, in order, as (id, target) pairs.
        std::vector<int> taskPairs() const;
        const std::string& task1Label() const { return tasks[0].label; }
    };

    QuestTable() = default;
    // Reads the Quest children of the root; each mistake is one line in warnings (when given)
    // and in the log.
    explicit QuestTable(const rt::XmlElement& root, std::vector<std::string>* warnings = nullptr);

    const std::vector<Row>& rows() const { return m_rows; }
    int size() const { return static_cast<int>(m_rows.size()); }
    const Row* row(int position) const;

    // A whole trimmed integer, nothing for any other text (an overflow included).
    static bool parseInt(std::string_view text, int& out);
    static Reward parseReward(std::string_view text, std::string* warning = nullptr);

private:
    std::vector<Row> m_rows;
};

}  // namespace game
