/*
 * Sells gem packs through the same shop functions as the coin window, which get this class's
 * amounts, prices and the gem balance from shop().
 */
#include "game/windows/AllScreen/WBuyGems.h"

#include "game/TPlayerData.h"
#include "game/windows/AllScreen/PackShelf.h"

namespace game::windows::AllScreen {

namespace {

// Built anew on each call, so a reopened window gets the current total.
Shop shop() {
    return Shop{PackShelf{WBuyGems::items, WBuyGems::price, "shop_yellow_button", "gems_"}, "gems", "gems",
                TPlayerData::state().totalGems};
}

}  // namespace

std::string WBuyGems::productId(int index) { return shopProduct(shop(), index); }

void WBuyGems::show(const WindowData*) { showShop(shop(), container); }

void WBuyGems::handleButton(const std::string& id) { pressShop(shop(), id); }

}  // namespace game::windows::AllScreen
