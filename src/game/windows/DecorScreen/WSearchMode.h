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

// The search-mode choice of a free play: picture, silhouette or word.
class WSearchMode : public WindowStatics<WSearchMode> {
public:
    static constexpr std::string_view qualifiedName = "windows.DecorScreen::WSearchMode";
    static inline std::array<std::shared_ptr<cTextField>, 3> labels;
    static inline std::array<std::shared_ptr<rt::Quad>, 3> areas;
    static void choose(int row);

    static void show(const WindowData* data);
    static void handleButton(const std::string& id);
    static void kill();
};

}  // namespace game::windows::DecorScreen
