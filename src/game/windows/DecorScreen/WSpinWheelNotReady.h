#pragma once

#include "game/managers/WindowStatics.h"

#include <array>
#include <memory>
#include <string>
#include <string_view>

namespace rt {
class Container;
class Json;
}  // namespace rt

namespace game::windows::DecorScreen {

// The throne room's not-ready window: why a timed activity cannot start now (no server
// clock yet, a broken one, or its wait still running), with OK and, for an activity with a
// wait, a paid Reset of that wait. Shown again while open, it takes the new texts in place.
class WSpinWheelNotReady : public WindowStatics<WSpinWheelNotReady> {
public:
    static constexpr std::string_view qualifiedName = "windows.DecorScreen::WSpinWheelNotReady";

    // The activity ids of the data record's "game".
    static constexpr int NONE = -1;
    static constexpr int MATERIAL = 0;
    static constexpr int CLEANING = 1;
    static constexpr int SPINWHEEL = 2;
    static constexpr int HONEY = 3;
    static constexpr int FIREWORK = 4;
    static constexpr int MYSTERY_BOX = 5;
    // The price of a Reset: gems on mobile, coins on desktop.
    static constexpr int RESET_GEMS = 5;
    static constexpr int RESET_COINS = 1500;

    struct Shown {
        int gameID = NONE;
        int dotIdx = 0;
        bool operator==(const Shown&) const = default;
    };
    static Shown shown;
    static constexpr std::array<std::string_view, 3> dots{".", "..", "..."};

    static void show(const WindowData* data);
    static void handleButton(const std::string& id);
    static void kill();
    static rt::Json stateJson();

    // Reset's bargain: false (and nothing changed) when the player cannot pay; else the
    // activity's wait is cleared, the price charged, and both stored.
    static bool payReset(int game);
    // Whether the activity has a wait a Reset clears.
    static bool resettable(int game) { return game >= MATERIAL && game <= FIREWORK; }

private:
    static void nextDot();
};

inline WSpinWheelNotReady::Shown WSpinWheelNotReady::shown;

}  // namespace game::windows::DecorScreen
