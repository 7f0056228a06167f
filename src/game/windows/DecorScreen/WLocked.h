#pragma once

#include "game/managers/WindowStatics.h"

#include <string>
#include <string_view>

namespace game::windows::DecorScreen {

// The market's notice that a hint offer opens only at a higher player level.
class WLocked : public WindowStatics<WLocked> {
public:
    static constexpr std::string_view qualifiedName = "windows.DecorScreen::WLocked";

    static void show(const WindowData* data);
    static void handleButton(const std::string& id);
};

}  // namespace game::windows::DecorScreen
