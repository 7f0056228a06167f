#pragma once

#include "game/managers/WindowStatics.h"

#include <memory>
#include <string>
#include <string_view>

namespace rt {
class Container;
}

namespace game::windows::MainMenuScreen {

// Asks before wiping the current profile's progress (its name and slot stay).
class WConfirmNewGame : public WindowContainer<WConfirmNewGame> {
public:
    static constexpr std::string_view qualifiedName = "windows.MainMenuScreen::WConfirmNewGame";

    static void show(const WindowData* data);
    static void handleButton(const std::string& id);
};

}  // namespace game::windows::MainMenuScreen
