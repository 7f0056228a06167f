#include "game/managers/QuestManager.h"

namespace game {

std::shared_ptr<QuestManager> QuestManager::create() { return std::shared_ptr<QuestManager>(new QuestManager()); }

}  // namespace game
