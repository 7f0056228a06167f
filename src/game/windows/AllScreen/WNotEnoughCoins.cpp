/*
 * Supplies the texts and the shop window class that the shared not-enough prompt uses for coins.
 */
#include "game/windows/AllScreen/WNotEnoughCoins.h"

#include "game/windows/AllScreen/WBuyCoins.h"

namespace game::windows::AllScreen {

const NotEnoughPrompt::Currency& WNotEnoughCoins::currency() {
    // The shop class is wrapped in a function, so it is looked up when called, not while this
    // object is built.
    static const NotEnoughPrompt::Currency c{"not_enough_coins", "enable_coins_info", "not_enough_coin_info", true,
                                             []() -> const WindowClass& { return WindowClass::of<WBuyCoins>(); }};
    return c;
}

}  // namespace game::windows::AllScreen
