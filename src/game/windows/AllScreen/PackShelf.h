#pragma once

#include <array>
#include <memory>
#include <string>

namespace rt {
class Container;
}

namespace game {
class WindowManager;
}

namespace game::windows::AllScreen {

// The six packs of a shop window, in two rows of three: per pack its card, its picture,
// its amount above the picture and its price button ("shop<i>") below it.
struct PackShelf {
    std::array<std::string, 6> items;  // the amounts, as text
    std::array<double, 6> price;       // the prices shown
    std::string card;                  // the card texture
    std::string picturePrefix;         // the picture is this followed by the index
};

// What tells the coin shop from the gem shop.
struct Shop {
    PackShelf shelf;
    std::string product;  // product ids are this followed by the pack's amount
    std::string textKey;  // "coins" or "gems": the texts <key>_shop, <key>_desc, current_<key>, <key>_text
    int owned = 0;        // the player's current amount
};

// The shop's big window with its body lines and the six packs.
void showShop(const Shop& shop, const std::shared_ptr<rt::Container>& container);
// The close button closes; a price button asks the billing service for its pack.
void pressShop(const Shop& shop, const std::string& id);
// The product id of pack `index`; "" outside 0..5.
std::string shopProduct(const Shop& shop, int index);

void layOutPacks(WindowManager& wm, rt::Container& window, const PackShelf& shelf);

// "$ " and the price with two decimals: "$ 1.99", "$ 10.99".
std::string priceCaption(double price);
// The pack index of a price button's id ("shop3" -> 3), -1 for any other id.
int packIndex(const std::string& id);

}  // namespace game::windows::AllScreen
