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

// The notice of a mode the story opened; OK runs the unlock scan again.
class WUnlockedExtras : public WindowStatics<WUnlockedExtras> {
public:
    static constexpr std::string_view qualifiedName = "windows.DecorScreen::WUnlockedExtras";
    // What one showing holds (reset with the window's class).
    struct Shown {
        int mode = 0;
        bool operator==(const Shown&) const = default;
    };
    static Shown shown;
    // Opens the notice for the first story mode reached and not yet open.
    static void scan();

    static void show(const WindowData* data);
    static void handleButton(const std::string& id);
    static void kill();
};

inline WUnlockedExtras::Shown WUnlockedExtras::shown;

}  // namespace game::windows::DecorScreen
