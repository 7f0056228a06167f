#pragma once

#include "game/managers/WindowStatics.h"

#include <memory>
#include <string_view>

namespace rt {
class Container;
}

namespace game::windows::AllScreen {

// The prompt where a play needs more energy than the player has: the energy, the cost and a refill note; OK closes it.
class WNotEnoughEnergy : public WindowStatics<WNotEnoughEnergy> {
public:
    static constexpr std::string_view qualifiedName = "windows.AllScreen::WNotEnoughEnergy";

    static void show(const WindowData* data);
    static void handleButton(const std::string& id);
};

}  // namespace game::windows::AllScreen
