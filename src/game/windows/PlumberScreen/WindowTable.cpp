#include "game/managers/WindowClass.h"
#include "game/windows/PlumberScreen/WPauseGame.h"
#include "game/windows/WindowTables.h"

namespace game::windows::PlumberScreen {

// One line per window of the folder.
WindowTable windowTable() {
    static const WindowClass* const kTable[] = {
        &WindowClass::of<WPauseGame>(),
    };
    return kTable;
}

}  // namespace game::windows::PlumberScreen
