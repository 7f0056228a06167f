#pragma once

#include "game/managers/WindowStatics.h"

#include <memory>
#include <string>
#include <string_view>

namespace rt {
class Container;
}

namespace game::windows::HiddenObjectScreen {

// A lost extras level; its one button leads to the throne room. Opened without data.
class WExtrasLevelFailed : public WindowStatics<WExtrasLevelFailed> {
public:
    static constexpr std::string_view qualifiedName = "windows.HiddenObjectScreen::WExtrasLevelFailed";

    static void show(const WindowData* data);
    static void handleButton(const std::string& id);
    static void kill();
};

}  // namespace game::windows::HiddenObjectScreen
