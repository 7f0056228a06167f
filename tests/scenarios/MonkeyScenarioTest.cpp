// Random player input on every screen a player can reach, in the real executable: the run
// stays alive, the game still answers, and the saves it leaves load in a fresh start.
#include "runtime/core/Json.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Enough to wander through a screen's buttons and windows many times; small enough for the
// sanitizer build in CI.
constexpr int kEvents = 1500;

struct CastleRun {
    int status = -1;
    std::string output;
};

CastleRun castle(const std::string& args) {
    const std::string cmd = std::string(CASTLE_BINARY) + " --headless --platform mobile " + args + " 2>&1";
    CastleRun r;
    FILE* p = popen(cmd.c_str(), "r");
    if (!p) return r;
    std::array<char, 512> buf{};
    while (fgets(buf.data(), buf.size(), p)) r.output += buf.data();
    const int raw = pclose(p);
    r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    return r;
}

struct Screen {
    const char* name;
    int seed;
    // From the title screen, as a player gets there.
    const char* reach;
};

const Screen kScreens[] = {
    {"MainMenuScreen", 101, "expect-screen MainMenuScreen\nwait 5\n"},
    {"LevelSelectScreen", 202, "wait 5\ntap-name story\nuntil-screen LevelSelectScreen 10\n"},
};

class MonkeyScenario : public testing::TestWithParam<Screen> {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("castle-monkey-" + std::to_string(::getpid()) + "-" + GetParam().name);
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override {
        if (!HasFailure()) fs::remove_all(dir);
    }
    CastleRun run(const std::string& name, const std::string& text) {
        const fs::path f = dir / (name + ".txt");
        std::ofstream(f) << text;
        return castle("--home " + (dir / "home").string() + " --script " + f.string());
    }
    rt::Json json(const fs::path& f) {
        std::stringstream ss;
        ss << std::ifstream(f).rdbuf();
        std::string error;
        auto j = rt::Json::parse(ss.str(), &error);
        EXPECT_TRUE(j) << f << ": " << error;
        return j ? *j : rt::Json();
    }
    static std::vector<std::string> names(const rt::Json& state) {
        std::vector<std::string> out;
        for (int i = 0;; ++i) {
            const rt::Json* n = state.path("TSaveData.playerNames." + std::to_string(i));
            if (!n) break;
            out.push_back(n->asString());
        }
        return out;
    }
    fs::path dir;
};

TEST_P(MonkeyScenario, random_input_leaves_a_live_game_and_saves_that_load) {
    const Screen& screen = GetParam();
    const fs::path state = dir / "state.json", save = dir / "save.json";
    // Two profiles, so the saves have something to keep.
    const CastleRun played = run("monkey", "profile-create Ada\n"
                                           "profile-create Bea\n"
                                           "until-ready 60\n" +
                                               std::string(screen.reach) + "monkey " + std::to_string(kEvents) + " " +
                                               std::to_string(screen.seed) +
                                               "\n"
                                               "frames 30\n"
                                               "dump-state " + state.string() + "\n"
                                               "dump-save " + save.string() + "\n");
    ASSERT_EQ(played.status, 0) << played.output;
    EXPECT_NE(played.output.find("monkey: " + std::to_string(kEvents) + " events, seed " +
                                 std::to_string(screen.seed) + ": "),
              std::string::npos)
        << played.output;

    const rt::Json after = json(state);
    ASSERT_TRUE(after.path("monkey.events"));
    EXPECT_EQ(after.path("monkey.events")->scalarText(), std::to_string(kEvents));
    // The run began on the screen it was meant for.
    const rt::Json* first = after.path(std::string("monkey.screens.") + screen.name);
    ASSERT_TRUE(first) << played.output;
    EXPECT_GT(std::stoi(first->scalarText()), 0);
    ASSERT_TRUE(json(save).path("universal"));
    // The monkey may have deleted or made profiles, as a player may.
    const std::vector<std::string> listed = names(after);

    // A fresh start reads the same profiles, and each of them loads.
    std::string check = "frames 2\ndump-state " + (dir / "fresh.json").string() + "\n";
    for (std::size_t i = 0; i < listed.size(); ++i)
        check += "profile-choose " + std::to_string(i) + "\ndump-state " +
                 (dir / ("profile" + std::to_string(i) + ".json")).string() + "\n";
    const CastleRun fresh = run("fresh", check);
    ASSERT_EQ(fresh.status, 0) << fresh.output;
    EXPECT_EQ(names(json(dir / "fresh.json")), listed);
    for (std::size_t i = 0; i < listed.size(); ++i) {
        const rt::Json p = json(dir / ("profile" + std::to_string(i) + ".json"));
        ASSERT_TRUE(p.path("TPlayerData.playerName")) << i;
        EXPECT_EQ(p.path("TPlayerData.playerName")->asString(), listed[i]) << i;
    }
}

INSTANTIATE_TEST_SUITE_P(EveryScreen, MonkeyScenario, testing::ValuesIn(kScreens),
                         [](const testing::TestParamInfo<Screen>& info) { return std::string(info.param.name); });

}  // namespace
