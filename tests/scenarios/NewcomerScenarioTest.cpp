// What a newcomer meets first: the headless tour of scripts/play.sh, the script reference of the
// README and its worked script.
#include "support/CastleRun.h"

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using testsupport::castle;
using testsupport::CastleRun;
using testsupport::scenarioDir;

namespace {

// Checks the tour script and the README's script sections against the built game, which each test
// runs as a child process and judges by its exit status, printed text and written files. The tour
// goes through castleIn, because its screenshots are looked for under the folder the game is
// started in. The README tests cut their part out with between: one compares it character for
// character with the printed reference, the other turns the indented lines into a script file and
// plays it.
std::string readFile(const fs::path& f) {
    std::ifstream in(f, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// castle --headless ARGS run inside dir, as scripts/play.sh runs the tour.
CastleRun castleIn(const fs::path& dir, const std::string& args) {
    // The quotes keep a folder name with spaces in one piece, while args stays unquoted so that
    // the shell splits it into separate options. 2>&1 puts error messages into r.output too.
    const std::string cmd = "cd '" + dir.string() + "' && " + CASTLE_BINARY + " --headless " + args + " 2>&1";
    CastleRun r;
    FILE* p = popen(cmd.c_str(), "r");
    if (!p) return r;
    char buf[512];
    while (fgets(buf, sizeof buf, p)) r.output += buf;
    // pclose gives a wait status, not an exit code. An end by signal has no exit code and becomes
    // -1, so it can't pass for the 0 the tests ask for.
    const int raw = pclose(p);
    r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    return r;
}

std::string readme() { return readFile(fs::path(CASTLE_SOURCE_DIR) / "README.md"); }

// The text between two marker lines of the README ("" when either is missing).
std::string between(const std::string& text, const std::string& from, const std::string& to) {
    // With a 5-character opening marker at 10 and the closing one at 40, the result is the 25
    // characters from 15 on.
    const auto a = text.find(from);
    const auto b = text.find(to);
    if (a == std::string::npos || b == std::string::npos || b < a) return {};
    return text.substr(a + from.size(), b - a - from.size());
}

}  // namespace

TEST(scenarios_Newcomer, the_tour_leaves_a_screenshot_of_each_step) {
    const fs::path dir = scenarioDir("tour");
    // As scripts/play.sh runs it: in a fresh folder, the screenshots beside it.
    const CastleRun r = castleIn(dir, "--home " + (dir / "home").string() + " --script " +
                                          (fs::path(CASTLE_SOURCE_DIR) / "scripts" / "tour.txt").string());
    ASSERT_EQ(r.status, 0) << r.output;
    const char* steps[] = {"1-title-screen", "2-new-player",  "3-level-map",     "4-scene-window",
                           "5-loading-tip",  "6-first-finds", "7-level-complete"};
    for (const char* step : steps) {
        const fs::path shot = dir / "tour" / (std::string(step) + ".png");
        // Fatal, because file_size throws on a missing file.
        ASSERT_TRUE(fs::exists(shot)) << shot;
        EXPECT_GT(fs::file_size(shot), 10000u) << shot << " looks blank";
    }
}

TEST(scenarios_Newcomer, the_readme_lists_every_script_command_as_the_game_prints_them) {
    const CastleRun r = castle("--script-help");
    ASSERT_EQ(r.status, 0) << r.output;
    EXPECT_EQ(r.output.find("(not described)"), std::string::npos)
        << "a registered command has no line in the script reference (src/runtime/harness/CommandHelp.cpp or "
           "src/game/base/ScriptHelp.cpp):\n"
        << r.output;
    // The opening marker includes its newline and the closing one starts its own line, so the cut
    // text ends in a newline as the printed reference does.
    EXPECT_EQ(between(readme(), "<!-- script-help -->\n", "<!-- /script-help -->"), r.output)
        << "README.md's script reference differs from `build/castle --script-help`: paste its output between the "
           "script-help markers";
}

TEST(scenarios_Newcomer, the_readme_worked_script_runs) {
    const std::string block = between(readme(), "### A worked script", "`dump-state` holds a section");
    ASSERT_FALSE(block.empty());
    const fs::path dir = scenarioDir("worked");
    std::string script;
    std::istringstream in(block);
    for (std::string line; std::getline(in, line);) {
        if (line.rfind("    ", 0) != 0) continue;
        line = line.substr(4);
        // "wait 1   # note" is cut at the last two spaces before the hash, which leaves "wait 1 ";
        // the next line drops that space.
        if (auto hash = line.find("  #"); hash != std::string::npos) line = line.substr(0, hash);
        while (!line.empty() && line.back() == ' ') line.pop_back();
        // Whatever path the README names, the dump goes to the scratch folder, where the last
        // check looks for it.
        if (line.rfind("dump-state ", 0) == 0) line = "dump-state " + (dir / "state.json").string();
        script += line + "\n";
    }
    const fs::path file = testsupport::writeFile(dir / "worked.txt", script);
    const CastleRun r = castle("--home " + (dir / "home").string() + " --script " + file.string());
    EXPECT_EQ(r.status, 0) << r.output << "\nscript:\n" << script;
    EXPECT_TRUE(fs::exists(dir / "state.json"));
}
