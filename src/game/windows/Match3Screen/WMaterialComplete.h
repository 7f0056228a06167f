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

// The result of a material game: its figures line by line, a tip,
// and Throne Room. It counts the game's quest tasks (and the materials gathered).
class WMaterialComplete : public WindowStatics<WMaterialComplete> {
public:
    static constexpr std::string_view qualifiedName = "windows.Match3Screen::WMaterialComplete";
    static inline bool leaving = false;
    // The record of the last show, for the state dump.
    static inline WindowData record;

    static void show(const WindowData* data);
    static void handleButton(const std::string& id);
    static void kill();
};

}  // namespace game::windows::Match3Screen
