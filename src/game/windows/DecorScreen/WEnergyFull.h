#pragma once

#include "game/managers/WindowStatics.h"

#include <string>
#include <string_view>

namespace game::windows::DecorScreen {

// The market's notice that a potion cannot be sold while the energy bar is full.
class WEnergyFull : public WindowStatics<WEnergyFull> {
public:
    static constexpr std::string_view qualifiedName = "windows.DecorScreen::WEnergyFull";

    static void show(const WindowData* data);
    static void handleButton(const std::string& id);
};

}  // namespace game::windows::DecorScreen
