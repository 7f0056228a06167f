#pragma once

#include "game/managers/WindowStatics.h"

#include <memory>
#include <string_view>

namespace rt {
class Container;
}

namespace game::windows::DecorScreen {

// The throne room's wait window: a title ("Please wait" when none is given) and an info text;
// shown again while open, it takes the new texts in place.
class WSpinWheelNotReady : public WindowStatics<WSpinWheelNotReady> {
public:
    static constexpr std::string_view qualifiedName = "windows.DecorScreen::WSpinWheelNotReady";

    static void show(const WindowData* data);
    static void handleButton(const std::string& id);
};

}  // namespace game::windows::DecorScreen
