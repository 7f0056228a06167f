#pragma once

#include "runtime/display/Container.h"

namespace game {

// The quest letters' layer. Until quests are built no quest is active.
class QuestManager : public rt::Container {
public:
    static std::shared_ptr<QuestManager> create();
    void changeCounter(int id, int amount = 1, bool set = false) {}
    int questIdIsActive(int id) const { return 0; }

protected:
    QuestManager() = default;
};

}  // namespace game
