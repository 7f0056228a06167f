#pragma once

#include "game/managers/WindowClass.h"

#include <memory>
#include <string>
#include <string_view>

namespace rt {
class Container;
}

namespace game::windows::PlumberScreen {

// The fireworks result, success or time-out: the rockets against the target, the longest
// burn and the coins (with the success bonus), a tip, and Throne Room. Opening it counts the
// achievement and the quests.
class WLevelComplete {
public:
    static constexpr std::string_view qualifiedName = "windows.PlumberScreen::WLevelComplete";
    static inline std::shared_ptr<rt::Container> container;
    static inline ObjectsDictionary objectsDictionary;
    static inline bool leaving = false;

    static void show(const WindowData* data);
    static void handleButton(const std::string& id);
    static void kill();
    // The body's three lines.
    static std::string bodyText(const WindowData& data);
};

}  // namespace game::windows::PlumberScreen
