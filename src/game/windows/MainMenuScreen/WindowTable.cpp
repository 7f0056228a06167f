/*
 * Lists the window classes of this folder in one table for code that needs to go through them. A
 * window added to the folder needs its header included here and its own entry.
 */
#include "game/managers/WindowClass.h"
#include "game/windows/MainMenuScreen/WArcadeSaved.h"
#include "game/windows/MainMenuScreen/WConfirmDeletePlayer.h"
#include "game/windows/MainMenuScreen/WConfirmExit.h"
#include "game/windows/MainMenuScreen/WConfirmNewGame.h"
#include "game/windows/MainMenuScreen/WCreatePlayer.h"
#include "game/windows/MainMenuScreen/WSameNameWarning.h"
#include "game/windows/MainMenuScreen/WSelectPlayer.h"
#include "game/windows/WindowTables.h"

namespace game::windows::MainMenuScreen {

// One line per window of the folder.
WindowTable windowTable() {
    // Static, so the array is built on the first call and still exists after the return for the
    // table to refer to.
    static const WindowClass* const kTable[] = {
        &WindowClass::of<WArcadeSaved>(),  &WindowClass::of<WConfirmDeletePlayer>(),
        &WindowClass::of<WConfirmExit>(),  &WindowClass::of<WConfirmNewGame>(),
        &WindowClass::of<WCreatePlayer>(), &WindowClass::of<WSameNameWarning>(),
        &WindowClass::of<WSelectPlayer>(),
    };
    return kTable;
}

}  // namespace game::windows::MainMenuScreen
