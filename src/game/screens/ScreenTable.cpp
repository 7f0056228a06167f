/*
 * Lists the nine screen classes in a compile-time table and lends it out as a span. Each entry
 * names its class as a template argument, hence the include of every screen header.
 */
#include "game/base/Screens.h"

#include "game/screens/AchievementScreen.h"
#include "game/screens/DecorScreen.h"
#include "game/screens/HiddenObjectScreen.h"
#include "game/screens/LevelSelectScreen.h"
#include "game/screens/MainMenuScreen.h"
#include "game/screens/Match3HexScreen.h"
#include "game/screens/Match3Screen.h"
#include "game/screens/PlumberScreen.h"
#include "game/screens/dumLoading.h"

namespace game {

// One line per screen, in the order the registry makes them.
std::span<const ScreenClass> screenTable() {
    // Static storage is required: the span only points at the array, which must outlive the call.
    static constexpr ScreenClass kTable[] = {
        ScreenClass::of<dumLoading>(),         ScreenClass::of<MainMenuScreen>(),  ScreenClass::of<DecorScreen>(),
        ScreenClass::of<HiddenObjectScreen>(), ScreenClass::of<Match3Screen>(),    ScreenClass::of<AchievementScreen>(),
        ScreenClass::of<LevelSelectScreen>(),  ScreenClass::of<Match3HexScreen>(), ScreenClass::of<PlumberScreen>(),
    };
    return kTable;
}

}  // namespace game
