#pragma once

#include "game/managers/WindowData.h"
#include "game/managers/WindowStatics.h"

#include <memory>
#include <string>
#include <string_view>

namespace rt {
class Container;
}

namespace game::windows::Match3Screen {

// The result of a clean-aisle game, won or lost: its figures line by line, a tip,
// and Throne Room. It counts the game's quest task.
class WCleanAisleComplete : public WindowStatics<WCleanAisleComplete> {
public:
    static constexpr std::string_view qualifiedName = "windows.Match3Screen::WCleanAisleComplete";
    static inline bool leaving = false;
    // The record of the last show, for the state dump.
    static inline WindowData record;

    static void show(const WindowData* data);
    static void handleButton(const std::string& id);
    static void kill();
};

}  // namespace game::windows::Match3Screen
