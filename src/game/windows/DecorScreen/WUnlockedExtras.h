#pragma once

#include "game/managers/WindowClass.h"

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
class WUnlockedExtras {
public:
    static constexpr std::string_view qualifiedName = "windows.DecorScreen::WUnlockedExtras";
    static inline std::shared_ptr<rt::Container> container;
    static inline ObjectsDictionary objectsDictionary;
    static inline int mode = 0;
    // Opens the notice for the first story mode reached and not yet open.
    static void scan();

    static void show(const WindowData* data);
    static void handleButton(const std::string& id);
    static void kill();
};

}  // namespace game::windows::DecorScreen
