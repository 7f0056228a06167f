/*
 * Sells coin packs through the same shop functions as the gem window: shop() joins this class's
 * amounts and prices with the player's balance, and the methods pass it on.
 */
#include "game/windows/AllScreen/WBuyCoins.h"

#include "game/TPlayerData.h"
#include "game/windows/AllScreen/PackShelf.h"

namespace game::windows::AllScreen {

namespace {

// Built anew on each call, so the total is the one held then.
Shop shop() {
    return Shop{PackShelf{WBuyCoins::items, WBuyCoins::price, "shop_blue_button", "shop_"}, "coins", "coins",
                TPlayerData::state().totalCoins};
}

}  // namespace

std::string WBuyCoins::productId(int index) { return shopProduct(shop(), index); }

void WBuyCoins::show(const WindowData*) { showShop(shop(), container); }

void WBuyCoins::handleButton(const std::string& id) { pressShop(shop(), id); }

}  // namespace game::windows::AllScreen
