#include "game/screens/AchievementScreen.h"

#include "game/screens/Screens.h"

namespace game {

AchievementScreen::AchievementScreen() : ScreenBase(Screens::ACHIEVEMENTSCREEN_ID, "AchievementScreen") {}

void AchievementScreen::Start() {
    ScreenBase::Start();
    ready = true;
}

}  // namespace game
