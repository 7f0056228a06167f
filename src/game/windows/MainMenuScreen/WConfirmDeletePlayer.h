#pragma once

#include "game/managers/WindowStatics.h"

#include <memory>
#include <string>
#include <string_view>

namespace rt {
class Container;
}

namespace game::windows::MainMenuScreen {

// Asks before deleting the profile selected in the profile list.
class WConfirmDeletePlayer : public WindowContainer<WConfirmDeletePlayer> {
public:
    static constexpr std::string_view qualifiedName = "windows.MainMenuScreen::WConfirmDeletePlayer";

    static void show(const WindowData* data);
    static void handleButton(const std::string& id);
};

}  // namespace game::windows::MainMenuScreen
