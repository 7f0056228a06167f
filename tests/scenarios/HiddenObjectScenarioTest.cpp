// A story level in the real executable, headless: scene 0 pack A under the mode code "CP",
// reached from the main menu through the harness's start command; the slots are read from the
// state dump and their items tapped by name.
#include "runtime/core/Json.h"

#include "support/CastleRun.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>
#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

using testsupport::castle;
using testsupport::CastleRun;

class HiddenObjectScenario : public testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("castle-ho-" + std::to_string(::getpid()) + "-" +
                                           testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }
    std::string read(const fs::path& f) {
        std::stringstream ss;
        ss << std::ifstream(f).rdbuf();
        return ss.str();
    }
    // Runs the opening of the level, then `rest`; the same seed gives the same level every run.
    CastleRun play(const std::string& rest) {
        const fs::path f = dir / "script.txt";
        std::ofstream(f) << "until-ready 60\ntutorial off\n"
                            "expect-screen MainMenuScreen\n"
                            "ho-start CP 0\n"
                            "frames 300\n"
                            "tap 512 300\n"
                            "until-screen HiddenObjectScreen 20\n"
                            "wait 3\n" +
                                rest;
        return castle("--seed 5 --platform mobile --home " + (dir / "home").string() + " --script " + f.string());
    }
    rt::Json state(const fs::path& f) {
        auto j = rt::Json::parse(read(f));
        EXPECT_TRUE(j) << read(f);
        return j ? *j : rt::Json();
    }

    fs::path dir;
};

TEST_F(HiddenObjectScenario, scene_0_pack_a_lists_its_wanted_items_and_taps_by_name_pay_with_the_chain_bonus) {
    if (!fs::exists(fs::path(CASTLE_DATA_DIR) / "graphic/hd/ho/Road To Castle_data_A.xml"))
        GTEST_SKIP() << "the scene content is not generated";
    const fs::path first = dir / "first.json", tree = dir / "tree.json";
    CastleRun r = play("dump-state " + first.string() + "\ndump-tree " + tree.string() + "\n");
    ASSERT_EQ(r.status, 0) << r.output;
    const rt::Json s = state(first);
    const rt::Json* ho = s.find("HiddenObjectScreen");
    ASSERT_TRUE(ho);
    EXPECT_EQ(ho->find("currentScenePack")->asString(), "A");
    EXPECT_EQ(ho->find("HOGameMode")->asNumber(), 41);
    EXPECT_EQ(ho->find("listedCount")->asNumber(), 10);
    std::vector<std::string> wanted;
    for (const rt::Json& slot : ho->find("slots")->asArray())
        wanted.push_back(slot.find("itemsWanted")->asArray().at(0).asString());
    ASSERT_EQ(wanted.size(), 4u);
    const std::string dump = read(tree);
    for (std::size_t i = 0; i < wanted.size(); ++i) {
        EXPECT_NE(dump.find("\"name\": \"slot" + std::to_string(i) + "\""), std::string::npos);
        EXPECT_NE(dump.find("\"text\": \"" + wanted[i] + "\""), std::string::npos) << wanted[i];
        EXPECT_NE(dump.find("\"name\": \"" + wanted[i] + "\""), std::string::npos) << wanted[i];
    }

    // One find pays the slot's money (modifier 5); three in flight at once add 0, 1 and 2.
    const fs::path after = dir / "after.json";
    // Each payment text shows for 1 s from the landing, 1.2 to 1.6 s after the tap.
    r = play("tap-name " + wanted[0] +
             "\nwait 2\n"
             "expect-text + $5\n"
             "wait 1\n"
             "tap-name " +
             wanted[1] + "\ntap-name " + wanted[2] + "\ntap-name " + wanted[3] +
             "\n"
             "wait 2\n"
             "expect-text CHAIN BONUS! + $2\n"
             "wait 1\n"
             "dump-state " +
             after.string() + "\n");
    ASSERT_EQ(r.status, 0) << r.output;
    const rt::Json afterState = state(after);
    const rt::Json* end = afterState.find("HiddenObjectScreen");
    ASSERT_TRUE(end);
    EXPECT_EQ(end->find("money")->asNumber(), 5 + 15 + 0 + 1 + 2);
    EXPECT_EQ(end->find("itemsFound")->asNumber(), 4);
    EXPECT_EQ(end->find("missClicks")->asNumber(), 0);
}

}  // namespace
