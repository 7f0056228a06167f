/*
 * Gathers the descriptors of the folder's four windows into one table for the caller; a window
 * missing from the list is missing from the result.
 */
#include "game/managers/WindowClass.h"
#include "game/windows/LevelSelectScreen/WConfirmBuyAmulet.h"
#include "game/windows/LevelSelectScreen/WInventory.h"
#include "game/windows/LevelSelectScreen/WLevelInfo.h"
#include "game/windows/LevelSelectScreen/WTradeItem.h"
#include "game/windows/WindowTables.h"

namespace game::windows::LevelSelectScreen {

// One line per window of the folder.
WindowTable windowTable() {
    static const WindowClass* const kTable[] = {
        &WindowClass::of<WConfirmBuyAmulet>(),
        &WindowClass::of<WInventory>(),
        &WindowClass::of<WLevelInfo>(),
        &WindowClass::of<WTradeItem>(),
    };
    // The array is static, so a result that refers to it stays valid.
    return kTable;
}

}  // namespace game::windows::LevelSelectScreen
