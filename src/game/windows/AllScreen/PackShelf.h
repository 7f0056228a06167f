#pragma once

#include <array>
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

void layOutPacks(WindowManager& wm, rt::Container& window, const PackShelf& shelf);

// "$ " and the price with two decimals: "$ 1.99", "$ 10.99".
std::string priceCaption(double price);
// The pack index of a price button's id ("shop3" -> 3), -1 for any other id.
int packIndex(const std::string& id);

}  // namespace game::windows::AllScreen
