#pragma once

#include "game/managers/WindowStatics.h"

#include <memory>
#include <string_view>

namespace rt {
class Container;
}

namespace game::windows::DecorScreen {

// The mystery box: its prize pick comes with the items and rewards; for now it opens and closes.
class WDailyBonus : public WindowStatics<WDailyBonus> {
public:
    static constexpr std::string_view qualifiedName = "windows.DecorScreen::WDailyBonus";

    static void show(const WindowData* data);
    static void handleButton(const std::string& id);
};

}  // namespace game::windows::DecorScreen
