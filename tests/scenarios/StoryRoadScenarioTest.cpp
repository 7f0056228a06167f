// The story road in the real executable, headless, on a fresh home: the main menu, a new
// profile, the level map, the scene window of a locked and of an open scene, Play into the
// first story level, every wanted item found, the result accepted and the map again; then
// the same scene until the next one can be unlocked, and that one with the key.
#include "runtime/core/Json.h"

#include "support/CastleRun.h"
#include "support/LiveGame.h"
#include "support/Roads.h"
#include "support/StoryRoad.h"

#include <gtest/gtest.h>

#include <iostream>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

using testsupport::CastleRun;

class StoryRoadScenario : public testing::Test {
protected:
    void SetUp() override {
        dir = testsupport::scenarioDir(testing::UnitTest::GetInstance()->current_test_info()->name());
    }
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
    static std::string toTheMap() { return testsupport::roads::newPlayerOnMap(); }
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
                            "dump-state " +
                            locked.string() +
                            "\n"
                            "key Escape\n"
                            "wait 1\n"
                            "expect-window none\n"
                            "tap-name dot_0\n"
                            "wait 1\n"
                            "expect-window WLevelInfo\n"
                            "expect-text Road to Castle\n"
                            "expect-text You may find these collectible items:\n"
                            "dump-state " +
                            open.string() +
                            "\n"
                            "tap-name buttonLeft\n"
                            "wait 5\n"
                            "tap 512 300\n"  // the tip behind the gates waits for a tap
                            "until-screen HiddenObjectScreen 20\n"
                            "dump-state " +
                            play.string() + "\n");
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

using testsupport::StoryRoad;

// One won play of a scene from the map and back: its first state, the result window's and
// the map's after it.
struct Play {
    rt::Json start, result, map;
};

struct RoadEnd {
    std::string log, errors;
    int stage = 0;  // the step that failed
    rt::Json fresh, unlocked, save;
    std::vector<Play> plays;  // of scene 0
    Play scene1;
    bool ok = false;
};

bool playAndWin(StoryRoad& road, int scene, Play& out) {
    auto p = road.play(scene);
    if (!p) return false;
    out.start = *p;
    if (!road.findEverything(*p)) return false;
    auto m = road.backToTheMap(out.result);
    if (!m) return false;
    out.map = *m;
    return true;
}

bool drive(StoryRoad& road, RoadEnd& end) {
    end.stage = 1;
    auto s = road.after(testsupport::roads::lines(testsupport::roads::newPlayerOnMap()));
    if (!s) return false;
    end.fresh = *s;
    // Scene 0 until scene 1 can be unlocked (one mastery star, player level 2): the first
    // play is free, the later ones paid; the third ends at the throne room.
    for (int n = 0; n < 8; ++n) {
        end.stage = 10 + n;
        Play play;
        if (!playAndWin(road, 0, play)) return false;
        end.plays.push_back(play);
        const rt::Json& m = play.map;
        if (StoryRoad::number(m, "TPlayerData.playerLevel") >= 2 &&
            StoryRoad::number(m, "TPlayerData.totalStarGained") >= 1)
            break;
    }
    // Scene 1: the key once the pickups have landed, then Play, and that play won too.
    end.stage = 30;
    auto w =
        road.after({"wait 8", "tap-name dot_1", "wait 1", "expect-window WLevelInfo", "tap-name claimKey", "wait 3"});
    if (!w) return false;
    end.unlocked = *w;
    if (!road.after({"key Escape", "wait 1", "expect-window none"})) return false;
    end.stage = 31;
    if (!playAndWin(road, 1, end.scene1)) return false;
    auto sv = road.save();
    if (!sv) return false;
    end.save = *sv;
    end.stage = 0;
    return true;
}

RoadEnd driveTheRoad(const fs::path& home) {
    RoadEnd end;
    StoryRoad road(home);
    end.ok = drive(road, end);
    end.log = road.normalisedLog();
    if (!end.ok) {
        const int status = road.game.wait();
        end.errors = "exit " + std::to_string(status) + ": " + road.game.errors();
    }
    return end;
}

int rewardCoins(const rt::Json& result) {
    static const int coins[] = {50, 100, 250, 500};
    const int i = static_cast<int>(result.path("WLevelComplete.rewardIndex")->asNumber());
    return i >= 6 && i <= 9 ? coins[i - 6] : 0;
}

TEST_F(StoryRoadScenario, from_the_title_through_scene_0_to_scene_1_and_the_same_again) {
    if (!fs::exists(fs::path(CASTLE_DATA_DIR) / "graphic/hd/ho/Road To Castle_data_B.xml"))
        GTEST_SKIP() << "the scene content is not generated";
    const RoadEnd a = driveTheRoad(dir / "a");
    if (!a.ok) {
        const auto at = a.log.rfind("\"windows\"");
        const auto ho = a.log.rfind("\"HiddenObjectScreen\"");
        FAIL() << "step " << a.stage << ": " << a.errors << "\n"
               << (at == std::string::npos ? std::string() : a.log.substr(at, 200)) << "\n"
               << (ho == std::string::npos ? std::string() : a.log.substr(ho, 900)) << "\n"
               << a.log.substr(a.log.size() > 300 ? a.log.size() - 300 : 0);
    }
    ASSERT_GE(a.plays.size(), 2u);

    // The first play: pack A, free, the picture mode.
    const Play& first = a.plays[0];
    EXPECT_EQ(text(first.start, "HiddenObjectScreen.currentScenePack"), "A");
    EXPECT_EQ(number(first.start, "HiddenObjectScreen.HOGameMode"), 41);
    EXPECT_EQ(number(first.start, "HiddenObjectScreen.HOSearchMode"), 30);
    EXPECT_EQ(number(first.start, "TPlayerData.energy"), 100);
    const double level0 = number(first.start, "TPlayerData.currentLevelArcade");
    const double money = number(first.result, "WLevelComplete.money");
    const double total = number(first.result, "WLevelComplete.totalScore");
    ASSERT_GT(money, 0);
    ASSERT_LT(money, 100) << "one play does not reach the first star";
    // Back on the map: the Parts' figures for that play.
    const rt::Json& m1 = first.map;
    EXPECT_EQ(number(m1, "TPlayerData.currentLevelArcade"), level0 + 1);
    const rt::Json* score = m1.path("TPlayerData.sceneCurrentScore");
    ASSERT_TRUE(score && score->isArray());
    EXPECT_EQ(score->asArray().at(0).asNumber(), money);
    EXPECT_EQ(m1.path("TPlayerData.sceneCurrentStars")->asArray().at(0).asNumber(), 0);
    EXPECT_EQ(m1.path("TPlayerData.lastPlayedMode")->asArray().at(0).asNumber(), 1);
    EXPECT_EQ(number(m1, "TPlayerData.totalCoins"), total + rewardCoins(first.result));
    EXPECT_EQ(text(m1, "LevelSelectScreen.coinTxt"),
              std::to_string(static_cast<int>(total + rewardCoins(first.result))));
    EXPECT_EQ(number(m1, "TPlayerData.accumulatedExp"), 0) << "the pickup has landed";
    EXPECT_EQ(number(m1, "TPlayerData.experience"), 2) << "5 x (1 / 2), truncated";
    EXPECT_EQ(number(m1, "TPlayerData.energy"), 100);

    // The second play of scene 0 takes the other pack and, at story level 2, the picture mode.
    EXPECT_EQ(text(a.plays[1].start, "HiddenObjectScreen.currentScenePack"), "B");
    EXPECT_EQ(number(a.plays[1].start, "HiddenObjectScreen.HOSearchMode"), 30);

    // The second play paid the energy cost of one open scene and won the first star, which the
    // score then holds exactly; the next play of the scene is the clue search.
    const rt::Json& m2 = a.plays[1].map;
    EXPECT_EQ(number(a.plays[1].start, "TPlayerData.energy"), 100 - 15);
    EXPECT_EQ(m2.path("TPlayerData.sceneCurrentScore")->asArray().at(0).asNumber(), 100);
    EXPECT_EQ(m2.path("TPlayerData.sceneCurrentStars")->asArray().at(0).asNumber(), 1);
    EXPECT_EQ(m2.path("TPlayerData.lastPlayedMode")->asArray().at(0).asNumber(), 0);
    EXPECT_EQ(number(m2, "TPlayerData.totalStarGained"), 1);
    EXPECT_EQ(text(m2, "LevelSelectScreen.starTxt"), "1 / 75");
    EXPECT_NE(a.save.dump().find("\"sceneCurrentStars\""), std::string::npos);

    // Scene 1 opens with the key and its first play is the picture mode.
    ASSERT_GE(a.plays.size(), 3u);
    EXPECT_EQ(number(a.plays.back().map, "TPlayerData.playerLevel"), 2);
    EXPECT_EQ(text(a.unlocked, "WLevelInfo.phase"), "open");
    EXPECT_EQ(text(a.unlocked, "WLevelInfo.modeCode"), "CP");
    EXPECT_EQ(number(a.scene1.start, "HiddenObjectScreen.currentSceneIdx"), 1);
    const rt::Json* unlocked = a.scene1.map.path("TPlayerData.sceneUnlocked");
    ASSERT_TRUE(unlocked && unlocked->isArray());
    EXPECT_TRUE(unlocked->asArray().at(1).asBool());
    EXPECT_GT(a.scene1.map.path("TPlayerData.sceneCurrentScore")->asArray().at(1).asNumber(), 0);
    EXPECT_FALSE(a.scene1.map.path("LevelSelectScreen.locked")->asArray().at(1).asBool())
        << "the dot shows the scene open";

    const RoadEnd b = driveTheRoad(dir / "b");
    ASSERT_TRUE(b.ok);
    EXPECT_TRUE(a.log == b.log) << "the same road gives the same game";
}

}  // namespace
