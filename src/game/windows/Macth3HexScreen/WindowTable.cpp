#include "game/managers/WindowClass.h"
#include "game/windows/Macth3HexScreen/WLevelComplete.h"
#include "game/windows/Macth3HexScreen/WPauseGame.h"
#include "game/windows/WindowTables.h"

namespace game::windows::Macth3HexScreen {

// One line per window of the folder.
WindowTable windowTable() {
    static const WindowClass* const kTable[] = {
        &WindowClass::of<WLevelComplete>(),
        &WindowClass::of<WPauseGame>(),
    };
    return kTable;
}

}  // namespace game::windows::Macth3HexScreen
