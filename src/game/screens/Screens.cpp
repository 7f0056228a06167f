/*
 * Owns one instance of each screen behind a single replaceable pointer. The first getInstance
 * builds all nine, byId searches them by the id each one carries, and reset destroys the set so
 * that the next getInstance builds a new one.
 */
#include "game/screens/Screens.h"

#include "game/screens/dumLoading.h"
#include "game/screens/MainMenuScreen.h"
#include "game/screens/DecorScreen.h"
#include "game/screens/HiddenObjectScreen.h"
#include "game/screens/Match3Screen.h"
#include "game/screens/AchievementScreen.h"
#include "game/screens/LevelSelectScreen.h"
#include "game/screens/Match3HexScreen.h"
#include "game/screens/PlumberScreen.h"

namespace game {
namespace {
std::unique_ptr<Screens>& instance() {
    // A pointer instead of a plain static object lets reset empty it and getInstance fill it
    // again.
    static std::unique_ptr<Screens> s;
    return s;
}
}  // namespace

// Built in this order; each constructor sets its id.
Screens::Screens() {
    _dumLoadingScreen = std::make_unique<dumLoading>();
    _mainMenuScreen = std::make_unique<MainMenuScreen>();
    _decorScreen = std::make_unique<DecorScreen>();
    _hoScreen = std::make_unique<HiddenObjectScreen>();
    _match3Screen = std::make_unique<Match3Screen>();
    _achievementScreen = std::make_unique<AchievementScreen>();
    _levelScreen = std::make_unique<LevelSelectScreen>();
    _match3HexScreen = std::make_unique<Match3HexScreen>();
    _plumberScreen = std::make_unique<PlumberScreen>();
}

Screens::~Screens() = default;

Screens& Screens::getInstance() {
    auto& s = instance();
    // The pointer is set only after the constructor returns, so a screen's constructor must not
    // call getInstance: it would start a second build.
    if (!s) s.reset(new Screens());
    return *s;
}

void Screens::reset() {
    // References and pointers obtained earlier from getInstance or byId dangle after this.
    instance().reset();
    currentSceneID = 0;
}

ScreenBase* Screens::byId(int id) const {
    for (ScreenBase* s : std::initializer_list<ScreenBase*>{_dumLoadingScreen.get(), _mainMenuScreen.get(), _decorScreen.get(), _hoScreen.get(), _match3Screen.get(), _achievementScreen.get(), _levelScreen.get(), _match3HexScreen.get(), _plumberScreen.get()})
        if (s && s->id == id) return s;
    return nullptr;
}

}  // namespace game
