// The title screen's details in the real executable, headless: the ribbon's wave, the shade
// behind the greeting, the debug profile's test play behind MORE GAMES, and New Game.
#include "runtime/core/Json.h"
#include "support/CastleRun.h"

#include <gtest/gtest.h>

#include <unistd.h>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace {

namespace fs = std::filesystem;

using testsupport::castle;
using testsupport::CastleRun;

const std::string kSettled = "until-ready 60\nexpect-screen MainMenuScreen\nwait 5\n";

// From the settled menu without profiles: PLAY, type the name, OK, Select (the list closes).
std::string createAndSelect(const std::string& name) {
    return "tap-name story\nexpect-window WCreatePlayer\nwait 1\ntype " + name +
           "\ntap-text OK\nwait 1\nexpect-window WSelectPlayer\ntap-text Select\nwait 1\nexpect-window none\n";
}

class MainMenuDetailsScenario : public testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("castle-menu-details-" + std::to_string(::getpid()) + "-" +
                                           testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }
    CastleRun run(const std::string& text) {
        const fs::path f = dir / "script.txt";
        std::ofstream(f) << text;
        return castle("--home " + (dir / "home").string() + " --script " + f.string());
    }
    rt::Json state(const fs::path& f) {
        std::stringstream ss;
        ss << std::ifstream(f).rdbuf();
        auto j = rt::Json::parse(ss.str());
        EXPECT_TRUE(j) << ss.str();
        return j ? *j : rt::Json();
    }
    fs::path dir;
};

// The ribbon carries its displacement and the noise scrolls 20 units a second, the map
// standing one ribbon height above the offset; the greeting's shade darkens to the right and down.
TEST_F(MainMenuDetailsScenario, the_ribbon_waves_and_the_greeting_has_its_shade) {
    const fs::path a = dir / "a.json", b = dir / "b.json";
    CastleRun r = run(kSettled + "expect-field mainMenu.wave true\ndump-state " + a.string() + "\nwait 1\ndump-state " +
                      b.string() + "\n");
    ASSERT_EQ(r.status, 0) << r.output;
    const rt::Json sa = state(a), sb = state(b);
    const rt::Json* ma = sa.find("mainMenu");
    const rt::Json* mb = sb.find("mainMenu");
    ASSERT_TRUE(ma && mb);
    const double offsetA = ma->find("waveOffset")->asNumber(), offsetB = mb->find("waveOffset")->asNumber();
    const double heightA = offsetA - ma->find("waveMapY")->asNumber();
    const double heightB = offsetB - mb->find("waveMapY")->asNumber();
    EXPECT_GT(heightA, 0);
    EXPECT_NEAR(heightA, heightB, 1e-3);
    // One second later: 20 units on, or one height less once it wrapped.
    double moved = offsetB - offsetA;
    if (moved < 0) moved += heightA;
    EXPECT_NEAR(moved, 20, 0.5);
    EXPECT_LE(offsetB, heightA + 1);

    const auto& corners = ma->find("shadeCorners")->asArray();
    ASSERT_EQ(corners.size(), 4u);
    const double expected[] = {0.1, 0.3, 1, 1};
    for (std::size_t i = 0; i < 4; ++i) EXPECT_NEAR(corners[i].asNumber(), expected[i], 1e-6) << i;
}

// The first debug profile's MORE GAMES starts a clue-search play with pack A; any
// other profile stays on the title screen.
TEST_F(MainMenuDetailsScenario, more_games_starts_the_debug_profiles_test_play) {
    if (!fs::exists(fs::path(CASTLE_DATA_DIR) / "graphic/hd/ho")) GTEST_SKIP() << "the scene content is not generated";
    const fs::path s = dir / "ho.json";
    CastleRun r = run(kSettled + createAndSelect("GrAbEvErY") +
                      "tap-name moreGames\nframes 300\ntap 512 300\nuntil-screen HiddenObjectScreen 20\ndump-state " +
                      s.string() + "\n");
    ASSERT_EQ(r.status, 0) << r.output;
    const rt::Json st = state(s);
    const rt::Json* ho = st.find("HiddenObjectScreen");
    ASSERT_TRUE(ho);
    // A play outside the story, the extras and the quests draws its scene afresh among those not
    // played recently, whatever scene the shortcut left.
    EXPECT_GE(ho->find("currentSceneIdx")->asNumber(), 0);
    EXPECT_LE(ho->find("currentSceneIdx")->asNumber(), 14);
    EXPECT_EQ(ho->find("currentScenePack")->asString(), "A");
    EXPECT_EQ(ho->find("HOGameMode")->asNumber(), 11);  // clue search

    fs::remove_all(dir / "home");
    r = run(kSettled + createAndSelect("Ann") + "tap-name moreGames\nwait 2\nexpect-screen MainMenuScreen\n");
    ASSERT_EQ(r.status, 0) << r.output;
}

// A profile that has seen the opening: PLAY opens the story window, New Game asks, Yes
// starts the profile anew under its name and goes to the map; the next run keeps it so.
TEST_F(MainMenuDetailsScenario, new_game_starts_the_profile_anew) {
    CastleRun r = run(kSettled + createAndSelect("Ann") +
                      "set-field TPlayerData.tutorialShowed [true]\n"
                      "set-field TPlayerData.playerLevel 7\n"
                      "tap-name story\nexpect-window WArcadeSaved\n"
                      "tap-text New Game\nexpect-window WConfirmNewGame\n"
                      "tap-text Yes\nuntil-screen LevelSelectScreen 20\n"
                      "expect-field TPlayerData.playerName Ann\n"
                      "expect-field TPlayerData.playerLevel 1\n");
    ASSERT_EQ(r.status, 0) << r.output;
    // Saved at once: the next run greets Ann, and PLAY (opening unseen again) goes to the map.
    r =
        run("until-ready 60\nexpect-text Hello, Ann!\nwait 5\nexpect-field TPlayerData.playerLevel 1\n"
            "tap-name story\nuntil-screen LevelSelectScreen 20\n");
    ASSERT_EQ(r.status, 0) << r.output;
}

}  // namespace
