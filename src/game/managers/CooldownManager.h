#pragma once

#include <array>
#include <functional>
#include <memory>
#include <string>

namespace rt {
class IntervalTimer;
}

namespace game {

// The eight timed slots of the profile (six amulet effects on the local clock, two minigame
// waits on the server clock) and the fetch of the server clock. Slot starts live in
// TPlayerData.cooldowns as ms on the slot's clock; 0 means never started or ended.
class CooldownManager {
public:
    static constexpr int TOTAL_COOLDOWNS = 8;
    static constexpr int SNOWFLAKE = 0;
    static constexpr int GOLD = 1;
    static constexpr int CLOVER = 2;
    static constexpr int STAR = 3;
    static constexpr int ENERGY_DRINK = 4;
    static constexpr int BOOTS = 5;
    static constexpr int MINIGAME_FIREWORKS = 6;
    static constexpr int MINIGAME_HONEY = 7;

    static constexpr int LOCAL_CLOCK = 1;
    static constexpr int SERVER_CLOCK = 2;
    static constexpr std::array<double, TOTAL_COOLDOWNS> COOLDOWNS{0.5, 0.5, 0.5, 0.5, 0.5, 0.5, 1, 1};
    static constexpr std::array<int, TOTAL_COOLDOWNS> COOLDOWNS_TYPES{1, 1, 1, 1, 1, 1, 2, 2};

    // "", "connecting", "connected", "no connection" or "error".
    static inline std::string status;
    // The server whose Date header gives the server time; empty means "no connection".
    static inline std::string server;
    // Fetches of the server time started in this run.
    static inline int fetches = 0;
    // When set, a fetch goes to it instead of the network (scripted runs answer it later
    // through the three outcomes below).
    static inline std::function<void()> scriptedFetch;

    // Seconds left: -1 for a server slot before the server time is known, NaN while it is
    // invalid, else the remainder (0 once run out). An unknown slot gives 0.
    static double getCooldown(int slot);
    static std::string getCdText(int slot);
    static void resetCooldown(int slot);
    static void endCooldown(int slot);
    // Starts a fetch of the server time (two GETs to `server`; the second's Date header).
    static void checkConnection();
    // The outcomes of a fetch: the server time is known from now on (ms, epoch milliseconds);
    // the request failed; a Date header arrived (null or unparsable: the clock is unusable
    // until the game restarts).
    static void serverTimeArrived(double ms);
    static void failed();
    static void dateArrived(const std::string* date);

    // The countdown text of a number of seconds, as getCdText writes it.
    static std::string cdText(double seconds);
    // Status and clock back to "not tried", the server clock timer stopped (tests, new runs).
    static void reset();
};

}  // namespace game
