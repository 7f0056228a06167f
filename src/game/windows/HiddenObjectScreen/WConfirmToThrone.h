#pragma once

#include "game/managers/WindowClass.h"

#include <memory>
#include <string>
#include <string_view>

namespace rt {
class Container;
}

namespace game::windows::HiddenObjectScreen {

// Are you sure? before a play is left for the throne room: Yes drops the play's unsaved
// profile changes and leaves (once); No goes back to the pause window.
class WConfirmToThrone {
public:
    static constexpr std::string_view qualifiedName = "windows.HiddenObjectScreen::WConfirmToThrone";
    static inline std::shared_ptr<rt::Container> container;
    static inline bool leaving = false;

    static void show(const WindowData* data);
    static void handleButton(const std::string& id);
    static void kill() {}
};

}  // namespace game::windows::HiddenObjectScreen
