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

// The difficulty choice that starts a new run of a free-play mode.
class WShowDifficulties : public WindowStatics<WShowDifficulties> {
public:
    static constexpr std::string_view qualifiedName = "windows.DecorScreen::WShowDifficulties";
    static inline std::array<std::shared_ptr<cTextField>, 3> labels, descriptions;
    static inline std::array<std::shared_ptr<rt::Quad>, 3> areas;
    // A row chosen while the gates are open: the run starts anew and the game changes screen.
    static void choose(int row);

    static void show(const WindowData* data);
    static void handleButton(const std::string& id);
    static void kill();
};

}  // namespace game::windows::DecorScreen
