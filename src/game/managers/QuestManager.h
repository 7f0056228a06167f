#pragma once

#include "runtime/display/Container.h"

#include <memory>
#include <vector>

namespace rt {
class XmlDocument;
}

namespace game {

// The quest letters' layer. Until quests are built no quest is active.
class QuestManager : public rt::Container {
public:
    static std::shared_ptr<QuestManager> create();
    // The quest table, set by the loading screen.
    std::shared_ptr<const rt::XmlDocument> questXML;
    void changeCounter(int id, int amount = 1, bool set = false) {}
    int questIdIsActive(int id) const { return 0; }
    // The position in activeQuest of the first active quest holding the task, -1 when none.
    int questActiveIdx(int id) const { return -1; }
    // The quest-table rows of the active quests, in display order.
    std::vector<int> activeQuest;
    // The quest column on the level map: makes due quests active, redraws and frees the
    // column. No quest is given yet, so there is nothing to draw.
    void checkQuestUnlock() {}
    void updateQuestDisplay() {}
    void kill() {}
    // A finished quest waits for its reward to be collected.
    bool aQuestNotCollected() const { return false; }

protected:
    QuestManager() = default;
};

}  // namespace game
