// The road into the throne room as a new player takes it: story level 3 with the dialogues
// before it seen, scene 0 played, the result window that offers only the throne room, the
// room with its defaults, its item panel and keys, Back to the main menu, the map where the
// first quest's portrait plays the first story, and a room whose saved pillar and chandelier
// stand where the tables say.
#include "runtime/core/Json.h"

#include "support/CastleRun.h"
#include "support/Roads.h"
#include "support/StateFiles.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace {

namespace fs = std::filesystem;
namespace roads = testsupport::roads;

// Dialogues 0 to 5 and 8 shown.
constexpr const char* kSeen =
    "[true,true,true,true,true,true,true,false,true,false,false,false,false,false,false,false,false,false,false,"
    "false]";

class HubRoadScenario : public testing::Test, protected testsupport::StateFiles {
protected:
    void SetUp() override {
        if (!fs::exists(fs::path(CASTLE_DATA_DIR) / "graphic/hd/ho/Road To Castle_data_A.xml"))
            GTEST_SKIP() << "the scene content is not generated";
        dir = testsupport::scenarioDir("hub-road");
    }
    void TearDown() override {
        if (!HasFailure()) fs::remove_all(dir);
    }
    static const rt::Json* piece(const rt::Json& s, const std::string& key) {
        if (const rt::Json* list = s.path("DecorScreen.decor"); list && list->isArray())
            for (const auto& p : list->asArray())
                if (const rt::Json* k = p.find("key"); k && k->asString() == key) return &p;
        return nullptr;
    }
};

TEST_F(HubRoadScenario, from_scene_0_at_story_level_3_into_the_room_and_back_to_the_first_story) {
    const std::string script =
        roads::toMenu() + roads::newPlayer() + "set-field TPlayerData.currentLevelArcade 3\n" +
        "set-field TPlayerData.tutorialShowed " + kSeen +
        "\n"
        "tap-name story\nwait 1\nexpect-window WArcadeSaved\ntap-text Continue\nuntil-screen LevelSelectScreen 10\n"
        "tap 512 400\nwait 2\n" +
        roads::toLevel(0) +
        "wait 3\nho-find 10\nwait 4\nexpect-window WLevelComplete\n"
        // The fourth story level opens the throne room: the result offers no way back to the map.
        "wait 4\nexpect-text Throne Room\nexpect-no-text Map\n"
        "tap-text Accept\nwait 3\ntap-text Throne Room\nuntil-screen DecorScreen 20\nwait 2\n"
        // The pickups of the play fall in first; a tap anywhere sends them to their bars.
        "tap 512 300\nwait 4\n" +
        dump("room") + "tap-name itemCollectionBtn\nwait 1\n" + dump("panel") +
        "key Escape\nwait 1\n"
        "key L\nwait 1\nexpect-window none\n"
        "key Escape\nuntil-screen MainMenuScreen 20\nwait 5\n"
        // The story's Continue leads back to the room, whose play button leads to the map.
        "tap-name story\nwait 1\nexpect-window WArcadeSaved\ntap-text Continue\nuntil-screen DecorScreen 20\n"
        "wait 2\ntap 512 300\nwait 4\ntap-name playBtn\nuntil-screen LevelSelectScreen 20\nwait 8\n"
        "tap-name questImage_0\nwait 1\n" +
        dump("story") + "tap 300 560\nwait 0.5\ntap 300 560\nwait 0.5\ntap 300 560\nwait 1\n" + dump("played") +
        "expect-field TPlayerData.currentEventID 1\n"
        // A seeded room: pillar option 2 and chandelier option 1.
        "set-field TPlayerData.decorItemBought [0,0,0,0,0,0,0,0,0,0,4,0,2,0,0,0,0,0,0,0]\n"
        "set-field TPlayerData.decorItemLevel [0,0,0,0,0,0,0,0,0,0,0,0,1,0,0,0,0,0,0,0]\n"
        "tap-name questClose\nwait 1\n" +
        roads::toThroneRoom() + "wait 2\n" + dump("seeded") + "screenshot " + (dir / "seeded.png").string() + "\n";
    const auto f = testsupport::writeFile(dir / "script.txt", script);
    const auto r = testsupport::runCastle(dir / "home", "--seed 5 --platform mobile --script " + f.string());
    ASSERT_EQ(r.status, 0) << r.output;

    const rt::Json room = state("room");
    EXPECT_EQ(at(room, "DecorScreen.background").asString(), "wallpaper_default");
    for (const char* key : {"pillarPair1", "pillarPair2", "rugPair1", "rugPair2"}) {
        const rt::Json* p = piece(room, key);
        ASSERT_TRUE(p) << key;
        EXPECT_NE(at(*p, "texture").asString().find("_default"), std::string::npos) << key;
    }
    EXPECT_TRUE(at(state("panel"), "DecorScreen.itemPanel").asBool());

    const rt::Json story = state("story");
    EXPECT_TRUE(at(story, "EventManager.showing").asBool());
    EXPECT_EQ(at(story, "EventManager.storyIndex").asNumber(), 0);
    EXPECT_FALSE(at(state("played"), "EventManager.showing").asBool());

    const rt::Json seeded = state("seeded");
    const rt::Json* p2 = piece(seeded, "pillarPair2");
    const rt::Json* ch = piece(seeded, "chandelier");
    ASSERT_TRUE(p2 && ch);
    EXPECT_EQ(at(*p2, "texture").asString(), "pillar_2");
    EXPECT_EQ(at(*p2, "x").asNumber(), 657.5);
    EXPECT_EQ(at(*ch, "x").asNumber(), 524.5);
    EXPECT_EQ(at(*ch, "y").asNumber(), 76);
    int lit = 0;
    for (const auto& flame : at(seeded, "DecorScreen.chandelierFlames").asArray())
        lit += at(flame, "shown").asBool() ? 1 : 0;
    EXPECT_EQ(lit, 7);
}

}  // namespace
