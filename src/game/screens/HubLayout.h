#pragma once

#include "game/TPlayerData.h"

#include <map>
#include <string>

namespace game {

// The throne room's activity buttons by the player's progress, and the waits of the timed
// activities on the server clock: plain arithmetic, no display.
class HubLayout {
public:
    // Which layout buttons show (settingBtn and playBtn always do).
    static std::map<std::string, bool> shownButtons(const TPlayerData::State& p, bool desktop, bool purchases);

    // Where the moving buttons stand: x of the bottom row (y stays 545), y of the right column
    // (x stays 965). Hidden buttons get a place too.
    static std::map<std::string, float> places(const std::map<std::string, bool>& shown);
    // The bottom row's first slot for n shown buttons of it.
    static int bottomRowX0(int n) { return static_cast<int>(370 + (5.0 - n) / 5.0 * 150); }

    // Seconds until the wheel turns again: 0 on another calendar day (device's time zone) than
    // the last spin, else the seconds left until the next midnight.
    static double wheelWait(double serverMs, double lastSpinMs);
    // Seconds left of a wait of `hours` from `lastMs` (fractional, negative once over).
    static double activityWait(double hours, double serverMs, double lastMs) {
        return hours * 3600 - (serverMs - lastMs) / 1000;
    }
};

}  // namespace game
