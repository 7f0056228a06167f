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

namespace game::windows::HiddenObjectScreen {

// The hidden-object play's pause: switches for music, sound, relax mode (story plays past
// the first level) and full screen (desktop), Resume, and a leave button towards the level
// map (story plays) or the throne room (other plays) through a confirmation. Data not read.
class WPauseGame : public WindowStatics<WPauseGame> {
public:
    static constexpr std::string_view qualifiedName = "windows.HiddenObjectScreen::WPauseGame";
    static inline std::shared_ptr<cButton> fullscreenButton;

    static void show(const WindowData* data);
    static void handleButton(const std::string& id);
    static void kill();
    static void reset() { kill(); }

    // Where the rows stand, by the kind of play and platform.
    struct Rows {
        float music = 0, sound = 0, relax = 0, fullScreen = 0;
        bool relaxShown = false, fullScreenShown = false;
    };
    static Rows rows(bool storyPastFirstLevel, bool desktop);
    // The play of the context: a story play, one past the first level, one whose relax
    // switch works (story, not express, not bonus).
    static bool storyPlay();
    static bool storyPastFirstLevel();
    static bool relaxAllowed();

private:
    static std::shared_ptr<cButton> button(const char* key);
};

}  // namespace game::windows::HiddenObjectScreen
