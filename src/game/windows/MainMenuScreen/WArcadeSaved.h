#pragma once

#include "game/managers/WindowStatics.h"

#include <memory>
#include <string>
#include <string_view>

namespace rt {
class Container;
}

namespace game::windows::MainMenuScreen {

// The story window of the current profile: Continue the story or start a new game.
class WArcadeSaved : public WindowContainer<WArcadeSaved> {
public:
    static constexpr std::string_view qualifiedName = "windows.MainMenuScreen::WArcadeSaved";

    static void show(const WindowData* data);
    static void handleButton(const std::string& id);
};

}  // namespace game::windows::MainMenuScreen
