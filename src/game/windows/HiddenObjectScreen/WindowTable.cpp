/*
 * Gathers the window classes of this folder into one table for the code that looks windows up.
 * Each entry is the address of the object that WindowClass::of returns for a window type, so the
 * window headers must be included here in full. A new window needs both its include and its line
 * in the array.
 */
#include "game/managers/WindowClass.h"
#include "game/windows/HiddenObjectScreen/WBuyHint.h"
#include "game/windows/HiddenObjectScreen/WConfirmToMap.h"
#include "game/windows/HiddenObjectScreen/WConfirmToThrone.h"
#include "game/windows/HiddenObjectScreen/WExtrasLevelFailed.h"
#include "game/windows/HiddenObjectScreen/WLevelComplete.h"
#include "game/windows/HiddenObjectScreen/WLevelCompleteExtras.h"
#include "game/windows/HiddenObjectScreen/WLevelCompleteExtrasAll.h"
#include "game/windows/HiddenObjectScreen/WLevelCompleteQuest.h"
#include "game/windows/HiddenObjectScreen/WLevelFailed.h"
#include "game/windows/HiddenObjectScreen/WMemorize.h"
#include "game/windows/HiddenObjectScreen/WPauseGame.h"
#include "game/windows/WindowTables.h"

namespace game::windows::HiddenObjectScreen {

// One line per window of the folder.
WindowTable windowTable() {
    // Static, so the array is filled once, on the first call, and stays alive after the function
    // returns.
    static const WindowClass* const kTable[] = {
        &WindowClass::of<WBuyHint>(),
        &WindowClass::of<WConfirmToMap>(),
        &WindowClass::of<WConfirmToThrone>(),
        &WindowClass::of<WExtrasLevelFailed>(),
        &WindowClass::of<WLevelComplete>(),
        &WindowClass::of<WLevelCompleteExtras>(),
        &WindowClass::of<WLevelCompleteExtrasAll>(),
        &WindowClass::of<WLevelCompleteQuest>(),
        &WindowClass::of<WLevelFailed>(),
        &WindowClass::of<WMemorize>(),
        &WindowClass::of<WPauseGame>(),
    };
    return kTable;
}

}  // namespace game::windows::HiddenObjectScreen
