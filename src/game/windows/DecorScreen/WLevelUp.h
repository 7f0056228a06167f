#pragma once

#include "game/managers/WindowStatics.h"

#include <memory>
#include <string_view>

namespace rt {
class Container;
}

namespace game::windows::DecorScreen {

// The level-up window. Closing it continues the experience bar of the current screen (the
// next level-up of a large gain), or at the top level writes the level into the widget.
class WLevelUp : public WindowStatics<WLevelUp> {
public:
    static constexpr std::string_view qualifiedName = "windows.DecorScreen::WLevelUp";

    static void show(const WindowData* data);
    static void handleButton(const std::string& id);
    static void kill();
};

}  // namespace game::windows::DecorScreen
