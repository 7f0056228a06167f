#pragma once

#include "game/managers/WindowStatics.h"

#include <string>
#include <string_view>

namespace game::windows::DecorScreen {

// The market's receipt: the goods held before, the count bought and the goods held now.
class WShopPurchaseSuccess : public WindowStatics<WShopPurchaseSuccess> {
public:
    static constexpr std::string_view qualifiedName = "windows.DecorScreen::WShopPurchaseSuccess";

    static void show(const WindowData* data);
    static void handleButton(const std::string& id);
    // The four lines for goods of which count were just bought.
    static std::string body(const std::string& goods, int count);
};

}  // namespace game::windows::DecorScreen
