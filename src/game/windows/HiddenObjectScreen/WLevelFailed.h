#pragma once

#include "game/managers/WindowClass.h"

#include <memory>
#include <string>
#include <string_view>

namespace rt {
class Container;
}

namespace game::windows::HiddenObjectScreen {

// A lost quest level (or any lost play that is neither story nor extras): its button reads
// Throne Room but drops the play's unsaved profile changes and leads to the level map.
// Data: custServed (int).
class WLevelFailed {
public:
    static constexpr std::string_view qualifiedName = "windows.HiddenObjectScreen::WLevelFailed";
    static inline std::shared_ptr<rt::Container> container;
    static inline ObjectsDictionary objectsDictionary;

    static void show(const WindowData* data);
    static void handleButton(const std::string& id);
    static void kill();
    static inline bool leaving = false;  // the button acts once
};

}  // namespace game::windows::HiddenObjectScreen
