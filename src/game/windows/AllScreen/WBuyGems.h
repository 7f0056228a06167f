#pragma once

#include "game/managers/WindowStatics.h"

#include <array>
#include <memory>
#include <string>
#include <string_view>

namespace rt {
class Container;
}

namespace game::windows::AllScreen {

// The gem shop: six gem packs sold for real money; a press on a price asks the billing
// service for that pack and leaves the window as it is (the credit comes later, unannounced).
class WBuyGems : public WindowStatics<WBuyGems> {
public:
    static constexpr std::string_view qualifiedName = "windows.AllScreen::WBuyGems";

    static inline const std::array<double, 6> price{0.99, 1.99, 3.99, 7.99, 10.99, 49.99};
    static inline const std::array<std::string, 6> items{"10", "25", "50", "100", "150", "500"};

    static void show(const WindowData* data);
    static void handleButton(const std::string& id);

    // "gems" and the pack's amount; "" outside 0..5.
    static std::string productId(int index);
};

}  // namespace game::windows::AllScreen
