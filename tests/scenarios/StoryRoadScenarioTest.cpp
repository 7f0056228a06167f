// The story road in the real executable, headless, on a fresh home: the main menu, a new
// profile, the level map, the scene window of a locked and of an open scene, and Play into
// the first story level.
#include "runtime/core/Json.h"

#include "support/CastleRun.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace {

namespace fs = std::filesystem;

using testsupport::CastleRun;

class StoryRoadScenario : public testing::Test {
protected:
    void SetUp() override { dir = testsupport::scenarioDir(testing::UnitTest::GetInstance()->current_test_info()->name()); }
    void TearDown() override { fs::remove_all(dir); }
    static std::string read(const fs::path& f) {
        std::stringstream ss;
        ss << std::ifstream(f).rdbuf();
        return ss.str();
    }
    rt::Json state(const fs::path& f) {
        auto j = rt::Json::parse(read(f));
        EXPECT_TRUE(j) << read(f);
        return j ? *j : rt::Json();
    }
    static double number(const rt::Json& j, const std::string& path) {
        const rt::Json* v = j.path(path);
        return v ? v->asNumber() : -1;
    }
    static std::string text(const rt::Json& j, const std::string& path) {
        const rt::Json* v = j.path(path);
        return v ? v->asString() : std::string("<none>");
    }
    // From the title screen to the level map with a new profile, the map's opening skipped.
    static std::string toTheMap() {
        return "until-ready 60\n"
               "expect-screen MainMenuScreen\n"
               "wait 5\n"
               "tap-name story\n"
               "expect-window WCreatePlayer\n"
               "wait 1\n"
               "type Ann\n"
               "tap-text OK\n"
               "wait 1\n"
               "tap-text Select\n"
               "wait 1\n"
               "tap-name story\n"
               "until-screen LevelSelectScreen 10\n"
               "tap 512 400\n"
               "wait 2\n";
    }
    CastleRun run(const std::string& script) {
        const fs::path f = dir / "script.txt";
        std::ofstream(f) << script;
        return testsupport::runCastle(dir / "home", "--seed 7 --platform mobile --script " + f.string());
    }

    fs::path dir;
};

TEST_F(StoryRoadScenario, the_scene_window_shows_the_lock_then_plays_scene_0_free) {
    const fs::path locked = dir / "locked.json", open = dir / "open.json", play = dir / "play.json";
    const CastleRun r = run(toTheMap() +
                            "tap-name dot_1\n"
                            "wait 1\n"
                            "expect-window WLevelInfo\n"
                            "expect-text Requirement:\n"
                            "expect-text - Achieve 1 mastery stars (you have 0)\n"
                            "dump-state " + locked.string() + "\n"
                            "key Escape\n"
                            "wait 1\n"
                            "expect-window none\n"
                            "tap-name dot_0\n"
                            "wait 1\n"
                            "expect-window WLevelInfo\n"
                            "expect-text Road to Castle\n"
                            "expect-text You may find these collectible items:\n"
                            "dump-state " + open.string() + "\n"
                            "tap-name buttonLeft\n"
                            "wait 5\n"
                            "tap 512 300\n"  // the tip behind the gates waits for a tap
                            "until-screen HiddenObjectScreen 20\n"
                            "dump-state " + play.string() + "\n");
    ASSERT_EQ(r.status, 0) << r.output;

    const rt::Json l = state(locked);
    EXPECT_EQ(text(l, "WLevelInfo.phase"), "outOfReach");
    EXPECT_EQ(number(l, "WLevelInfo.currentSceneID"), 1);
    EXPECT_EQ(number(l, "TGlobalClass.energyCost"), 15);

    const rt::Json o = state(open);
    EXPECT_EQ(text(o, "WLevelInfo.phase"), "open");
    EXPECT_EQ(text(o, "WLevelInfo.modeCode"), "CP");
    EXPECT_EQ(text(o, "WLevelInfo.modeTexture"), "picture_mode");
    EXPECT_EQ(number(o, "WLevelInfo.percent"), 0);
    EXPECT_EQ(number(o, "TGlobalClass.HOGameMode"), 41);
    EXPECT_EQ(number(o, "TGlobalClass.HOSearchMode"), 30);

    // The first story level is free.
    const rt::Json p = state(play);
    EXPECT_EQ(number(p, "TPlayerData.energy"), number(o, "TPlayerData.energy"));
    EXPECT_TRUE(p.path("TGlobalClass.arcadeMode") && p.path("TGlobalClass.arcadeMode")->asBool());
    EXPECT_EQ(number(p, "HiddenObjectScreen.currentSceneIdx"), 0);
}

}  // namespace
