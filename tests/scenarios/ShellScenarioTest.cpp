// The shell in the real executable, headless: start-up through the loading screen to the
// main menu, a screen change and back, with the state the harness dumps.
#include "support/CastleRun.h"
#include "support/Roads.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>
#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace {

namespace fs = std::filesystem;

using testsupport::castle;
using testsupport::CastleRun;

// Drives the executable with a small command script and judges it by exit status, printed output
// and a dumped state file. SetUp makes an empty directory, script() writes the commands there,
// castle() runs them with a home beside the script, and read() fetches the dump before TearDown
// deletes everything. The directory name joins process id and test name, so tests running side by
// side share no files.
class ShellScenario : public testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("castle-shell-" + std::to_string(::getpid()) + "-" +
                                           testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }
    fs::path script(const std::string& text) {
        const fs::path f = dir / "script.txt";
        // The unnamed stream dies at the end of this statement, which flushes and closes the file
        // before the executable reads it.
        std::ofstream(f) << text;
        return f;
    }
    // A file that cannot be opened gives an empty string, not an exception, so a missing dump
    // shows up as failed find checks.
    std::string read(const fs::path& f) {
        std::stringstream ss;
        ss << std::ifstream(f).rdbuf();
        return ss.str();
    }
    fs::path dir;
};

TEST_F(ShellScenario, start_up_to_the_main_menu_a_change_and_back) {
    const fs::path state = dir / "state.json";
    namespace roads = testsupport::roads;
    // The greeting is checked on both sides of newPlayer(), so it has to change from Guest to Ann.
    const auto file = script(roads::toMenu() +  // past the intro
                             "expect-text Hello, Guest!\n" + roads::newPlayer() + "expect-text Hello, Ann!\n" +
                             roads::toMapOpening() +
                             "wait 4\n"
                             "expect-text Road to Castle\n"
                             "key Escape\n"
                             "until-ready 10\n"
                             "expect-screen MainMenuScreen\n"
                             "dump-state " +
                             state.string() + "\n");
    const CastleRun r = castle("--platform mobile --home " + (dir / "home").string() + " --script " + file.string());
    ASSERT_EQ(r.status, 0) << r.output;
    const std::string json = read(state);
    EXPECT_NE(json.find("\"class\": \"MainMenuScreen\""), std::string::npos) << json;
    EXPECT_NE(json.find("\"phase\": \"idle\""), std::string::npos) << json;
    EXPECT_NE(json.find("\"gateLeftX\": 0"), std::string::npos) << json;
}

TEST_F(ShellScenario, a_script_waiting_for_a_screen_that_never_comes_fails_naming_its_line) {
    const auto file = script("until-screen Match3Screen 2\n");
    const CastleRun r = castle("--home " + (dir / "home").string() + " --script " + file.string());
    EXPECT_EQ(r.status, 1) << r.output;
    // The wait is the script's first line, hence the 1 after the file name.
    EXPECT_NE(r.output.find(file.string() + ":1: until-screen Match3Screen: not reached after"), std::string::npos)
        << r.output;
}

}  // namespace
