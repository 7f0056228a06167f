#pragma once

#include "game/managers/WindowStatics.h"

#include <memory>
#include <string>
#include <string_view>

namespace rt {
class Container;
}

namespace game::windows::Macth3HexScreen {

// The honey game's result: "Level Complete" or "Times up!", the honey and the coins (with the
// completion bonus after a win) and a tip; its one button leads to the throne room.
// Data: honeyCollected, goal, coinsEarned (ints) and bonusCoins (int, absent counts as 0).
class WLevelComplete : public WindowStatics<WLevelComplete> {
public:
    static constexpr std::string_view qualifiedName = "windows.Macth3HexScreen::WLevelComplete";

    static void show(const WindowData* data);
    static void handleButton(const std::string& id);
    static void kill();

    // The body's two lines.
    static std::string bodyText(int honeyCollected, int goal, int coinsEarned, int bonusCoins);
    // The last result shown (the harness's state section).
    static inline int lastHoneyCollected = 0, lastGoal = 0, lastCoins = 0, lastBonus = 0;
    static inline std::string lastTitle;
};

}  // namespace game::windows::Macth3HexScreen
