#pragma once

#include <string>

namespace game {
class WindowData;
}

namespace game::windows::Match3Screen {

// The result texts of the three match-3 result windows, line by line from their records (a
// field missing from the record reads 0), and the button behaviour they share.
class Match3Results {
public:
    static std::string cleanAisleText(const WindowData& d);
    static std::string materialText(const WindowData& d);
    // With the bonus line when bonusCoins is non-zero; totalCoins is the profile's, commas added.
    static std::string dropText(const WindowData& d, int totalCoins);
    // The throne room, once per window: a second press during the screen change does nothing.
    static void toThroneRoom(bool& leaving);
};

}  // namespace game::windows::Match3Screen
