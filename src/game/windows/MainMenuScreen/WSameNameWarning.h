#pragma once

#include "game/managers/WindowStatics.h"

#include <memory>
#include <string>
#include <string_view>

namespace rt {
class Container;
}

namespace game::windows::MainMenuScreen {

// The name typed in the create window is taken; OK gives the name input back.
class WSameNameWarning : public WindowContainer<WSameNameWarning> {
public:
    static constexpr std::string_view qualifiedName = "windows.MainMenuScreen::WSameNameWarning";

    static void show(const WindowData* data);
    static void handleButton(const std::string& id);
    static void kill();
    static constexpr double kRestoreDelay = 0.4;
};

}  // namespace game::windows::MainMenuScreen
