/*
 * Gathers the folder's window classes into one table, so code that walks the tables reaches them
 * without including each window's header. A new window of this folder needs its entry here to be
 * found that way.
 */
#include "game/managers/WindowClass.h"
#include "game/windows/AllScreen/WBuyCoins.h"
#include "game/windows/AllScreen/WBuyGems.h"
#include "game/windows/AllScreen/WNotEnoughCoins.h"
#include "game/windows/AllScreen/WNotEnoughEnergy.h"
#include "game/windows/AllScreen/WNotEnoughGems.h"
#include "game/windows/AllScreen/WSettings.h"
#include "game/windows/AllScreen/WShowInfo.h"
#include "game/windows/WindowTables.h"

namespace game::windows::AllScreen {

// One line per window of the folder.
WindowTable windowTable() {
    // Static, so the array outlives the call and the returned table may refer to it.
    static const WindowClass* const kTable[] = {
        &WindowClass::of<WBuyCoins>(),        &WindowClass::of<WBuyGems>(),       &WindowClass::of<WNotEnoughCoins>(),
        &WindowClass::of<WNotEnoughEnergy>(), &WindowClass::of<WNotEnoughGems>(), &WindowClass::of<WSettings>(),
        &WindowClass::of<WShowInfo>(),
    };
    return kTable;
}

}  // namespace game::windows::AllScreen
