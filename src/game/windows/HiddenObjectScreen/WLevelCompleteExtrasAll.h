#pragma once

#include "game/managers/WindowStatics.h"

#include <memory>
#include <string>
#include <string_view>

namespace rt {
class Container;
}

namespace game::windows::HiddenObjectScreen {

// The last scene of an extras run won: the run is complete; only the throne room is left.
// Data: custServed (int).
class WLevelCompleteExtrasAll : public WindowStatics<WLevelCompleteExtrasAll> {
public:
    static constexpr std::string_view qualifiedName = "windows.HiddenObjectScreen::WLevelCompleteExtrasAll";

    static void show(const WindowData* data);
    static void handleButton(const std::string& id);
    static void kill();
};

}  // namespace game::windows::HiddenObjectScreen
