#pragma once

#include "game/managers/WindowStatics.h"

#include <memory>
#include <string>
#include <string_view>

namespace rt {
class Container;
}

namespace game::windows::Match3Screen {

// Are you sure? before the drop game is skipped: Yes moves the story and the drop level on
// by one, writes the profile and goes to the hidden-object screen, paying nothing (once);
// No closes it.
class WConfirmSkip : public WindowContainer<WConfirmSkip> {
public:
    static constexpr std::string_view qualifiedName = "windows.Match3Screen::WConfirmSkip";
    static inline bool leaving = false;

    static void show(const WindowData* data);
    static void handleButton(const std::string& id);
    static void kill() {}
};

}  // namespace game::windows::Match3Screen
