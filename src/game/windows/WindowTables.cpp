#include "game/windows/WindowTables.h"

namespace game::windows {

std::vector<WindowTable> windowTables() {
    return {
        AllScreen::windowTable(),         DecorScreen::windowTable(),     HiddenObjectScreen::windowTable(),
        LevelSelectScreen::windowTable(), Macth3HexScreen::windowTable(), MainMenuScreen::windowTable(),
        Match3Screen::windowTable(),      PlumberScreen::windowTable(),
    };
}

// The tables register their windows as they are first made.
void registerWindowTables() { (void)windowTables(); }

}  // namespace game::windows
