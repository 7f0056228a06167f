#pragma once

#include "game/managers/WindowStatics.h"

#include <array>
#include <memory>
#include <string>
#include <string_view>

namespace rt {
class Container;
class Quad;
}  // namespace rt

namespace game {
class cButton;
class cTextField;
}  // namespace game

namespace game::windows::DecorScreen {

// The notice of a locked mode: its story level, or its price with a Buy button.
class WUnlockExtrasInfo : public WindowStatics<WUnlockExtrasInfo> {
public:
    static constexpr std::string_view qualifiedName = "windows.DecorScreen::WUnlockExtrasInfo";
    // What one showing holds (reset with the window's class).
    struct Shown {
        int gameMode = 0;
        bool operator==(const Shown&) const = default;
    };
    static Shown shown;

    static void show(const WindowData* data);
    static void handleButton(const std::string& id);
    static void kill();
};

inline WUnlockExtrasInfo::Shown WUnlockExtrasInfo::shown;

}  // namespace game::windows::DecorScreen
