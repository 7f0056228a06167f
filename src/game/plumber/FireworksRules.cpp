/*
 * Decides when a fireworks play succeeds, waits or ends, using the board's burn state and rocket
 * counts beside its own flags. A time-out that finds the play held is only remembered in timedOut;
 * arrived and holdLifted ask again later. Once levelComplete is set, no further outcome is given
 * until start.
 */
#include "game/plumber/FireworksRules.h"

#include "game/plumber/RopeBoard.h"

#include <algorithm>

namespace game::plumber {

const std::array<std::string_view, 6> FireworksRules::tutorialRows{
    "L1T3L0S3S3T3S3S3L3", "T3S2L2T1T1L2S1L2T0", "S0X3L2L0L2T1L1L3L0",
    "S1S2T0L2T0T1L0L1T3", "X0X3T0T1L3S1L3S3S0", "L1X0T0L1X1T0S3S1S3",
};

int FireworksRules::targetFor(int lvl) { return std::min(20 + std::clamp(lvl, 0, 1000), 40); }

// The integer division comes first, so time grows in steps of three levels: level 7 gives 100 + 5
// * 2 = 110.
int FireworksRules::secondsFor(int lvl) { return std::min(100 + 5 * (std::clamp(lvl, 0, 1000) / 3), 150); }

double FireworksRules::trailSeconds(int col) {
    const double startX = RopeBoard::BOARD_X + RopeBoard::TILE_WIDTH * col + 15 - 30;
    return (startX - 100) * 0.002;
}

void FireworksRules::start(int lvl, bool desktopVersion) {
    level = std::max(lvl, 0);
    target = targetFor(level);
    seconds = secondsFor(level);
    flyingRocket = 0;
    levelComplete = false;
    rescued = false;
    timedOut = false;
    desktop = desktopVersion;
}

int FireworksRules::coins() const { return std::max(m_board.score, 0); }

bool FireworksRules::held() const {
    return m_board.destroyCount > 0 || m_board.matched || m_board.launching || flyingRocket > 0 ||
           m_board.rocketisLaunching > 0 || (windowOpen && windowOpen());
}

FireworksRules::Outcome FireworksRules::arrived() {
    ++m_board.rocketsLaunched;
    --m_board.rocketisLaunching;
    --flyingRocket;
    // Success waits for the last rocket in the air, even when the target was met earlier.
    if (flyingRocket <= 0 && m_board.rocketsLaunched >= target && !levelComplete) {
        levelComplete = true;
        return Outcome::Success;
    }
    return holdLifted();
}

FireworksRules::Outcome FireworksRules::timesUp() {
    if (levelComplete) return Outcome::None;
    timedOut = true;
    if (held()) return Outcome::Held;
    if (!desktop && !rescued) {
        // Set before the offer is made, so the next time-out in this play ends it.
        rescued = true;
        return Outcome::Offer;
    }
    levelComplete = true;
    return Outcome::End;
}

FireworksRules::Outcome FireworksRules::holdLifted() {
    if (!timedOut || levelComplete || held()) return Outcome::None;
    return timesUp();
}

bool FireworksRules::refillTimer() {
    if (levelComplete) return false;
    timedOut = false;
    return true;
}

}  // namespace game::plumber
