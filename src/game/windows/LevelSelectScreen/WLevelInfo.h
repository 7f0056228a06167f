#pragma once

#include "game/managers/WindowClass.h"

#include <memory>
#include <string_view>

namespace rt {
class Container;
}

namespace game::windows::LevelSelectScreen {

// The scene window of the level map, opened with {sceneID}. For now it names the scene and
// closes with OK; closing gives the map its clicks back and re-applies the unlocks.
class WLevelInfo {
public:
    static constexpr std::string_view qualifiedName = "windows.LevelSelectScreen::WLevelInfo";
    static inline std::shared_ptr<rt::Container> container;
    static inline ObjectsDictionary objectsDictionary;
    static inline int sceneID = 0;

    static void show(const WindowData* data);
    static void handleButton(const std::string& id);
    static void kill();
};

}  // namespace game::windows::LevelSelectScreen
