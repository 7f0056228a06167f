#pragma once

#include "game/managers/WindowStatics.h"

#include <memory>
#include <string>
#include <string_view>

namespace rt {
class Container;
}

namespace game::windows::LevelSelectScreen {

// The purchase confirmation of one amulet, opened with {name, itemID}.
class WConfirmBuyAmulet : public WindowStatics<WConfirmBuyAmulet> {
public:
    static constexpr std::string_view qualifiedName = "windows.LevelSelectScreen::WConfirmBuyAmulet";
    static inline int idx = -1;
    static inline bool blockClick = false;

    static void show(const WindowData* data);
    static void handleButton(const std::string& id);
    static void kill() {}
    static void reset();
    // The end of the 1.25 s wait: charges the price and, only when the charge went through,
    // adds the amulet; saves, rewrites the counters and closes the window open then.
    static void completePurchase(int id);
};

}  // namespace game::windows::LevelSelectScreen
