#pragma once

#include "game/managers/WindowStatics.h"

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
class WLevelFailed : public WindowStatics<WLevelFailed> {
public:
    static constexpr std::string_view qualifiedName = "windows.HiddenObjectScreen::WLevelFailed";

    static void show(const WindowData* data);
    static void handleButton(const std::string& id);
    static void kill();
    // What one showing holds (reset with the window's class).
    struct Shown {
        bool leaving = false;  // the button acts once
        bool operator==(const Shown&) const = default;
    };
    static Shown shown;
};

inline WLevelFailed::Shown WLevelFailed::shown;

}  // namespace game::windows::HiddenObjectScreen
