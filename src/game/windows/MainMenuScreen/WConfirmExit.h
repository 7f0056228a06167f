#pragma once

#include "game/managers/WindowStatics.h"

#include <memory>
#include <string>
#include <string_view>

namespace rt {
class Container;
}

namespace game::windows::MainMenuScreen {

// Asks before leaving the game; Yes writes the stores and quits.
class WConfirmExit : public WindowContainer<WConfirmExit> {
public:
    static constexpr std::string_view qualifiedName = "windows.MainMenuScreen::WConfirmExit";

    static void show(const WindowData* data);
    static void handleButton(const std::string& id);
    static void kill() {}
};

}  // namespace game::windows::MainMenuScreen
