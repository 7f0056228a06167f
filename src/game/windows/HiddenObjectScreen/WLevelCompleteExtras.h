#pragma once

#include "game/managers/WindowStatics.h"

#include <memory>
#include <string>
#include <string_view>

namespace rt {
class Container;
}

namespace game::windows::HiddenObjectScreen {

// A won extras level before the run's last scene: the customers served, a tip, and the
// way on (the throne room or the run's next scene). Data: custServed (int).
class WLevelCompleteExtras : public WindowStatics<WLevelCompleteExtras> {
public:
    static constexpr std::string_view qualifiedName = "windows.HiddenObjectScreen::WLevelCompleteExtras";

    static void show(const WindowData* data);
    static void handleButton(const std::string& id);
    static void kill();
};

}  // namespace game::windows::HiddenObjectScreen
