#pragma once

#include "game/managers/WindowStatics.h"

#include <memory>
#include <string_view>

namespace rt {
class Container;
}

namespace game::windows::HiddenObjectScreen {

// The memorise phase of the memory game: the wanted list to learn, a countdown in the body
// (written by the screen every frame) and Start, which ends the phase at the next frame.
class WMemorize : public WindowStatics<WMemorize> {
public:
    static constexpr std::string_view qualifiedName = "windows.HiddenObjectScreen::WMemorize";

    static void show(const WindowData* data);
    static void handleButton(const std::string& id);
};

}  // namespace game::windows::HiddenObjectScreen
