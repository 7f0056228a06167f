/*
 * Gathers the window classes of this folder into one table for the code that works with windows
 * through WindowClass and not through their C++ types. Each entry is the address of the descriptor
 * that WindowClass::of gives for a class, so the table holds pointers and copies no descriptor. A
 * new window needs both its include above and its entry in the array; the include alone does not
 * list it.
 */
#include "game/managers/WindowClass.h"
#include "game/windows/DecorScreen/WBlueprintFull.h"
#include "game/windows/DecorScreen/WBuildDecor.h"
#include "game/windows/DecorScreen/WBuyExtras.h"
#include "game/windows/DecorScreen/WBuyMaterial.h"
#include "game/windows/DecorScreen/WConfirmBuyShop.h"
#include "game/windows/DecorScreen/WConfirmNewGameExtras.h"
#include "game/windows/DecorScreen/WDailyBonus.h"
#include "game/windows/DecorScreen/WEnergyFull.h"
#include "game/windows/DecorScreen/WItemCrafted.h"
#include "game/windows/DecorScreen/WLevelUp.h"
#include "game/windows/DecorScreen/WLocked.h"
#include "game/windows/DecorScreen/WScreenshotSaved.h"
#include "game/windows/DecorScreen/WSearchMode.h"
#include "game/windows/DecorScreen/WShop.h"
#include "game/windows/DecorScreen/WShopPurchaseSuccess.h"
#include "game/windows/DecorScreen/WShowDifficulties.h"
#include "game/windows/DecorScreen/WShowExtras.h"
#include "game/windows/DecorScreen/WSpinWheelNotReady.h"
#include "game/windows/DecorScreen/WSpinningWheel.h"
#include "game/windows/DecorScreen/WStampNotAvailable.h"
#include "game/windows/DecorScreen/WUnlockExtrasInfo.h"
#include "game/windows/DecorScreen/WUnlockedExtras.h"
#include "game/windows/WindowTables.h"

namespace game::windows::DecorScreen {

// One line per window of the folder.
WindowTable windowTable() {
    // Static, so the array is filled once, on the first call, and outlives the function; a result
    // that merely refers to it stays valid. The length follows from the entries, so there is no
    // count to keep in step when one is added or removed.
    static const WindowClass* const kTable[] = {
        &WindowClass::of<WBlueprintFull>(),
        &WindowClass::of<WBuildDecor>(),
        &WindowClass::of<WBuyExtras>(),
        &WindowClass::of<WBuyMaterial>(),
        &WindowClass::of<WConfirmNewGameExtras>(),
        &WindowClass::of<WDailyBonus>(),
        &WindowClass::of<WItemCrafted>(),
        &WindowClass::of<WLevelUp>(),
        &WindowClass::of<WScreenshotSaved>(),
        &WindowClass::of<WSearchMode>(),
        &WindowClass::of<WShowDifficulties>(),
        &WindowClass::of<WShowExtras>(),
        &WindowClass::of<WSpinWheelNotReady>(),
        &WindowClass::of<WStampNotAvailable>(),
        &WindowClass::of<WSpinningWheel>(),
        &WindowClass::of<WUnlockExtrasInfo>(),
        &WindowClass::of<WUnlockedExtras>(),
        // The market and its companions.
        &WindowClass::of<WShop>(),
        &WindowClass::of<WConfirmBuyShop>(),
        &WindowClass::of<WShopPurchaseSuccess>(),
        &WindowClass::of<WEnergyFull>(),
        &WindowClass::of<WLocked>(),
    };
    // The array converts to WindowTable here.
    return kTable;
}

}  // namespace game::windows::DecorScreen
