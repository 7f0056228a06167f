// The timed economy across two runs: the energy refilled while the game was closed.
#include "support/CastleRun.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using testsupport::runCastle;
using testsupport::scenarioDir;
using testsupport::writeFile;

constexpr long long kStart = 1700000000000;  // the device time of the first run

TEST(scenarios_Economy, energy_refills_between_two_starts) {
    const auto dir = scenarioDir("economy");
    const auto home = dir / "home";
    // First run: a profile at 40 energy whose refill step began now; nothing else runs.
    const auto first = writeFile(dir / "first.txt",
                                 "until-screen MainMenuScreen 30\n"
                                 "profile-create Ann\n"
                                 "set-field TPlayerData.energy 40\n"
                                 "set-field TPlayerData.lastEnergyRefill " +
                                     std::to_string(kStart) +
                                     "\n"
                                     "save\n");
    auto r = runCastle(home, "--clock " + std::to_string(kStart) + " --script " + first.string());
    ASSERT_EQ(r.status, 0) << r.output;

    // Ten and a half minutes later: three points of three minutes.
    const auto second = writeFile(dir / "second.txt",
                                  "until-screen MainMenuScreen 30\n"
                                  "expect-field EnergyManager.shown false\n"
                                  "wait 5\n"
                                  "tap-name story\n"
                                  "until-screen LevelSelectScreen 30\n"
                                  "expect-field EnergyManager.energy 43\n"
                                  "expect-field EnergyManager.shown true\n"
                                  "expect-field EnergyManager.infoText \"43 / 100\"\n");
    r = runCastle(home, "--clock " + std::to_string(kStart + 630000) + " --script " + second.string());
    EXPECT_EQ(r.status, 0) << r.output;
}

}  // namespace
