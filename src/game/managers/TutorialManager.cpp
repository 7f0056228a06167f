#include "game/managers/TutorialManager.h"

namespace game {

std::shared_ptr<TutorialManager> TutorialManager::create() {
    registerHandOver();
    return std::shared_ptr<TutorialManager>(new TutorialManager());
}

bool TutorialManager::canClickThisButton(const std::string& id) const {
    (void)id;
    return true;
}

}  // namespace game
