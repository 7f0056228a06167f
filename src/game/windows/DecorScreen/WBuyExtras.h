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

// The purchase of a coin mode; Yes stays red and does nothing without enough coins.
class WBuyExtras : public WindowStatics<WBuyExtras> {
public:
    static constexpr std::string_view qualifiedName = "windows.DecorScreen::WBuyExtras";

    static void show(const WindowData* data);
    static void handleButton(const std::string& id);
    static void kill();
};

}  // namespace game::windows::DecorScreen
