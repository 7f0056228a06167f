// The first story level played to its end in the real executable: from the title screen to
// scene 0, every wanted item tapped by name as its slot shows it, then the result window and
// the saves the level end and the window leave.
#include "runtime/core/Json.h"

#include "support/CastleRun.h"
#include "support/Roads.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace {

namespace fs = std::filesystem;

class HOLevelEndScenario : public testing::Test {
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
    rt::Json json(const fs::path& f) {
        auto j = rt::Json::parse(read(f));
        EXPECT_TRUE(j) << read(f);
        return j ? *j : rt::Json();
    }
    static double number(const rt::Json& j, const std::string& path) {
        const rt::Json* v = j.path(path);
        return v && v->isNumber() ? v->asNumber() : -1;
    }
    static double entry(const rt::Json& j, const std::string& path, std::size_t i) {
        const rt::Json* v = j.path(path);
        if (!v || !v->isArray() || v->asArray().size() <= i) return -1;
        return v->asArray()[i].asNumber();
    }
    // A new profile from the title screen, the map, scene 0's window and its Play button.
    static std::string toTheLevel() {
        namespace roads = testsupport::roads;
        return roads::newPlayerOnMap() + roads::toLevel(0) + "wait 3\n";
    }
    testsupport::CastleRun run(const std::string& home, const std::string& script) {
        const fs::path f = dir / (home + ".txt");
        std::ofstream(f) << script;
        return testsupport::runCastle(dir / home, "--seed 7 --platform mobile --script " + f.string());
    }

    fs::path dir;
};

TEST_F(HOLevelEndScenario, the_first_story_level_found_by_name_pays_advances_and_saves) {
    if (!fs::exists(fs::path(CASTLE_DATA_DIR) / "graphic/hd/ho/Road To Castle_data_A.xml"))
        GTEST_SKIP() << "the scene content is not generated";
    // The same seed gives the same level: the first run reads the order of the wanted items.
    const fs::path start = dir / "start.json";
    auto r = run("first", toTheLevel() + "dump-state " + start.string() + "\n");
    ASSERT_EQ(r.status, 0) << r.output;
    const rt::Json s = json(start);
    std::vector<std::string> order;
    for (const rt::Json& slot : s.path("HiddenObjectScreen.slots")->asArray())
        order.push_back(slot.find("itemsWanted")->asArray().at(0).asString());
    for (const rt::Json& name : s.path("HiddenObjectScreen.listedItems")->asArray()) order.push_back(name.asString());
    ASSERT_EQ(order.size(), 10u);
    EXPECT_EQ(number(s, "TPlayerData.currentLevelArcade"), 1);

    // One at a time: each slot has left and come back with the next item before the next tap.
    std::string play = toTheLevel();
    for (const std::string& name : order) play += "tap-name " + name + "\nwait 4\n";
    const fs::path end = dir / "end.json", saves = dir / "saves.json";
    play +=
        "wait 2\n"
        "expect-window WLevelComplete\n"
        "dump-state " +
        end.string() +
        "\n"
        "dump-save " +
        saves.string() + "\n";
    r = run("second", play);
    ASSERT_EQ(r.status, 0) << r.output;

    const rt::Json e = json(end);
    EXPECT_EQ(number(e, "HiddenObjectScreen.itemsFound"), 10);
    EXPECT_EQ(number(e, "HiddenObjectScreen.missClicks"), 0);
    EXPECT_TRUE(e.path("HiddenObjectScreen.gameOver") && e.path("HiddenObjectScreen.gameOver")->asBool());
    const double money = number(e, "HiddenObjectScreen.money");
    EXPECT_GE(money, 50);  // ten slots of at least the modifier 5
    EXPECT_EQ(number(e, "WLevelComplete.money"), money);
    const double total = number(e, "WLevelComplete.totalScore");  // money and time bonus
    EXPECT_GE(total, money);

    const rt::Json v = json(saves);
    const std::string p = "profile.";
    EXPECT_EQ(number(v, p + "currentLevelArcade"), 2);
    EXPECT_EQ(number(v, p + "totalCoins"), number(s, "TPlayerData.totalCoins") + total);
    EXPECT_EQ(number(v, p + "accumulatedExp"), 2);  // player level 1: 5 x 1 / 2, truncated
    const double score = std::min(money, 100.0);    // the first mastery threshold stops it
    EXPECT_EQ(entry(v, p + "sceneCurrentScore", 0), score);
    EXPECT_EQ(entry(v, p + "sceneBestScore", 0), total);
    EXPECT_EQ(entry(v, p + "lastPlayedMode", 0), score >= 100 ? 0 : 1);

    // The profile made on the title screen and its play come back whole from the backups
    // when the database is lost or damaged: the same saves as a start on the sound database.
    const fs::path played = dir / "second";
    auto savesAfterARestart = [&](const std::string& name, const std::function<void(const fs::path&)>& damage) {
        const fs::path home = dir / name;
        fs::copy(played, home, fs::copy_options::recursive);
        const fs::path db = home / "storage" / "saves.db";
        for (const char* side : {"-wal", "-shm"}) fs::remove(db.string() + side);
        damage(db);
        const fs::path out = dir / (name + ".json");
        auto restarted = run(name, "until-ready 60\nexpect-screen MainMenuScreen\ndump-save " + out.string() + "\n");
        EXPECT_EQ(restarted.status, 0) << restarted.output;
        return json(out);
    };
    const rt::Json sound = savesAfterARestart("sound", [](const fs::path&) {});
    EXPECT_EQ(number(sound, p + "currentLevelArcade"), 2);
    EXPECT_EQ(number(sound, p + "totalCoins"), number(v, p + "totalCoins"));
    EXPECT_EQ(entry(sound, p + "sceneBestScore", 0), total);
    EXPECT_EQ(entry(sound, p + "sceneCurrentScore", 0), score);
    const std::pair<const char*, std::function<void(const fs::path&)>> shapes[] = {
        {"deleted", [](const fs::path& db) { fs::remove(db); }},
        {"random bytes",
         [](const fs::path& db) {
             std::ofstream out(db, std::ios::binary | std::ios::trunc);
             for (int i = 0; i < 20000; ++i) out.put(static_cast<char>((i * 7919) % 251));
         }},
        {"zero bytes", [](const fs::path& db) { fs::resize_file(db, 0); }},
        {"cut in half", [](const fs::path& db) { fs::resize_file(db, fs::file_size(db) / 2); }},
    };
    for (const auto& [name, damage] : shapes) {
        SCOPED_TRACE(name);
        std::string folder = name;
        std::replace(folder.begin(), folder.end(), ' ', '-');
        const rt::Json back = savesAfterARestart(folder, damage);
        EXPECT_EQ(back.path("universal.playerNames") ? back.path("universal.playerNames")->dump() : "",
                  sound.path("universal.playerNames")->dump());
        ASSERT_TRUE(back.find("profile"));
        EXPECT_EQ(back.find("profile")->dump(), sound.find("profile")->dump());
    }
}

}  // namespace
