#pragma once

#include "game/managers/WindowStatics.h"

#include <memory>
#include <string>
#include <string_view>

namespace rt {
class Container;
}

namespace game {
class cButton;
}

namespace game::windows::AllScreen {

// The settings window of the throne room and the level map: music and sound switches, the
// full-screen switch on desktop, Main Menu, and the report-a-problem mail elsewhere. Every
// switch acts and saves at once.
class WSettings : public WindowStatics<WSettings> {
public:
    static constexpr std::string_view qualifiedName = "windows.AllScreen::WSettings";
    static inline std::shared_ptr<cButton> buttonLeft;        // music
    static inline std::shared_ptr<cButton> buttonRight;       // sound
    static inline std::shared_ptr<cButton> fullscreenButton;  // desktop only
    static inline std::shared_ptr<cButton> reportButton;      // mobile only

    static void show(const WindowData* data);
    static void handleButton(const std::string& id);
    static void kill();
    static void reset() { kill(); }

    // The report mail's body from the current profile.
    static std::string reportBody();
};

}  // namespace game::windows::AllScreen
