/*
 * Collects the window classes of this folder into one table for the list of all folders. The array
 * is a function-local static, built on the first call.
 */
#include "game/managers/WindowClass.h"
#include "game/windows/Match3Screen/WCleanAisleComplete.h"
#include "game/windows/Match3Screen/WConfirmSkip.h"
#include "game/windows/Match3Screen/WConfirmToDecor.h"
#include "game/windows/Match3Screen/WLevelComplete.h"
#include "game/windows/Match3Screen/WMaterialComplete.h"
#include "game/windows/Match3Screen/WPauseGame.h"
#include "game/windows/WindowTables.h"

namespace game::windows::Match3Screen {

// One line per window of the folder.
WindowTable windowTable() {
    static const WindowClass* const kTable[] = {
        &WindowClass::of<WCleanAisleComplete>(), &WindowClass::of<WConfirmSkip>(),
        &WindowClass::of<WConfirmToDecor>(),     &WindowClass::of<WLevelComplete>(),
        &WindowClass::of<WMaterialComplete>(),   &WindowClass::of<WPauseGame>(),
    };
    // The returned span only views the array, which stays valid after the return because it is
    // static.
    return kTable;
}

}  // namespace game::windows::Match3Screen
