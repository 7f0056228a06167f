/*
 * Supplies the texts and the shop window class that the shared not-enough prompt uses for gems.
 */
#include "game/windows/AllScreen/WNotEnoughGems.h"

#include "game/windows/AllScreen/WBuyGems.h"

namespace game::windows::AllScreen {

const NotEnoughPrompt::Currency& WNotEnoughGems::currency() {
    // Created on the first call and kept until the program ends, so the returned reference stays
    // valid.
    static const NotEnoughPrompt::Currency c{"Not Enough Gems", "enable_gem_info",
                                             "Complete exploration to achieve gems.", false,
                                             []() -> const WindowClass& { return WindowClass::of<WBuyGems>(); }};
    return c;
}

}  // namespace game::windows::AllScreen
