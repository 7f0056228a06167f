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

// The coin shop: six coin packs sold for real money; a press on a price asks the billing
// service for that pack and leaves the window as it is (the credit comes later, unannounced).
class WBuyCoins : public WindowStatics<WBuyCoins> {
public:
    static constexpr std::string_view qualifiedName = "windows.AllScreen::WBuyCoins";

    static inline const std::array<double, 6> price{1.99, 4.99, 9.99, 19.99, 49.99, 99.99};
    static inline const std::array<std::string, 6> items{"1000", "4000", "10000", "20000", "50000", "100000"};

    static void show(const WindowData* data);
    static void handleButton(const std::string& id);

    // "coins" and the pack's amount; "" outside 0..5.
    static std::string productId(int index);
};

}  // namespace game::windows::AllScreen
