#pragma once

#include "game/managers/WindowStatics.h"

#include <memory>
#include <string>
#include <string_view>

namespace rt {
class Container;
}

namespace game::windows::HiddenObjectScreen {

// A won quest level: customers served and a tip, shown at once; Map leads to the level map.
// A won prince challenge counts (and saves) one more finished challenge play.
// Data: custServed (int).
class WLevelCompleteQuest : public WindowStatics<WLevelCompleteQuest> {
public:
    static constexpr std::string_view qualifiedName = "windows.HiddenObjectScreen::WLevelCompleteQuest";

    static void show(const WindowData* data);
    static void handleButton(const std::string& id);
};

}  // namespace game::windows::HiddenObjectScreen
