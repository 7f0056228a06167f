// The first story event in the real executable: a new player on the map taps the first
// quest's portrait, Edward speaks over the dimmed map, three taps close the story and the
// profile remembers it as played; the portrait's next tap plays nothing more.
#include "runtime/core/Json.h"

#include "support/CastleRun.h"
#include "support/Roads.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace {

namespace fs = std::filesystem;

TEST(StoryEventScenario, the_first_quest_portrait_plays_story_1_in_three_taps) {
    const fs::path dir = testsupport::scenarioDir("story-event");
    namespace roads = testsupport::roads;
    auto dump = [&](const std::string& name) { return "dump-state " + (dir / (name + ".json")).string() + "\n"; };
    const fs::path script = testsupport::writeFile(
        dir / "script.txt",
        roads::toMenu() + roads::newPlayer() + "set-field TPlayerData.currentLevelArcade 2\n" + roads::toMap() +
            "tap-name questImage_0\nwait 1\n" + dump("shown") + "tap 300 560\nwait 0.5\ntap 300 560\nwait 0.5\n" +
            dump("second") + "tap 300 560\nwait 1\n" + dump("closed") + "expect-field TPlayerData.currentEventID 1\n");
    const auto r = testsupport::runCastle(dir / "home", "--seed 5 --platform mobile --script " + script.string());
    ASSERT_EQ(r.status, 0) << r.output;
    auto read = [&](const std::string& name) {
        std::stringstream ss;
        ss << std::ifstream(dir / (name + ".json")).rdbuf();
        auto j = rt::Json::parse(ss.str());
        EXPECT_TRUE(j) << name;
        return j ? *j : rt::Json();
    };
    auto at = [](const rt::Json& j, const std::string& path) -> const rt::Json& {
        static const rt::Json none;
        const rt::Json* v = j.path(path);
        EXPECT_TRUE(v) << path;
        return v ? *v : none;
    };
    const rt::Json shown = read("shown"), second = read("second"), closed = read("closed");
    EXPECT_TRUE(at(shown, "EventManager.showing").asBool());
    EXPECT_EQ(at(shown, "EventManager.storyIndex").asNumber(), 0);
    EXPECT_EQ(at(shown, "EventManager.name").asString(), "Edward");
    EXPECT_EQ(at(shown, "EventManager.text").asString().rfind("Ah, Ann!", 0), 0u);
    EXPECT_TRUE(at(shown, "EventManager.dimmerVisible").asBool());
    EXPECT_EQ(at(shown, "EventManager.box.x").asNumber(), 540);
    EXPECT_EQ(at(shown, "EventManager.box.y").asNumber(), 200);
    // The story lies directly above the quest letter it opened over.
    EXPECT_EQ(at(shown, "EventManager.layerIndex").asNumber(),
              at(shown, "EventManager.questLayerIndex").asNumber() + 1);
    EXPECT_EQ(at(second, "EventManager.currentTextCounter").asNumber(), 2);
    EXPECT_EQ(at(second, "TPlayerData.currentEventID").asNumber(), 0);
    EXPECT_FALSE(at(closed, "EventManager.showing").asBool());
    EXPECT_FALSE(at(closed, "EventManager.dimmerVisible").asBool());
    EXPECT_EQ(at(closed, "TPlayerData.currentEventID").asNumber(), 1);
    fs::remove_all(dir);
}

}  // namespace
