/*
 * Registers a loading step that fetches the Achievements table, gives it to the shared screen and
 * then has setAchievement read it, in that order.
 */
#include "game/base/LoadingHandOver.h"
#include "game/base/Screens.h"
#include "game/screens/AchievementScreen.h"
#include "runtime/assets/AssetStore.h"

namespace game {

void AchievementScreen::registerHandOver() {
    LoadingHandOver::add(LoadingHandOver::Step::Tables, kClassName, [](const LoadingHandOver::Context& c) {
        auto& screen = Screens::getInstance().get<AchievementScreen>();
        screen.xml = c.store.getXml("Achievements");
        screen.setAchievement();
        return true;
    });
}

}  // namespace game
