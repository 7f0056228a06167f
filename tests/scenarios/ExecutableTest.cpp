// Runs the real executable headless, as CI and scripted plays do.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <sys/wait.h>

namespace {

struct RunResult {
    int status = -1;
    std::string output;
};

RunResult runCastle(const std::string& args) {
    std::string cmd = std::string(CASTLE_BINARY) + " --headless " + args + " 2>&1";
    RunResult r;
    FILE* p = popen(cmd.c_str(), "r");
    if (!p) return r;
    std::array<char, 512> buf{};
    while (fgets(buf.data(), buf.size(), p)) r.output += buf.data();
    int raw = pclose(p);
    r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    return r;
}

std::filesystem::path writeScript(const std::string& name, const std::string& text) {
    auto dir = std::filesystem::temp_directory_path() / "castle-scenarios";
    std::filesystem::create_directories(dir);
    auto file = dir / name;
    std::ofstream(file) << text;
    return file;
}

TEST(scenarios_Executable, runs_a_fixed_number_of_frames) {
    auto r = runCastle("--frames 120");
    EXPECT_EQ(r.status, 0) << r.output;
}

TEST(scenarios_Executable, a_wrong_expectation_exits_1_naming_its_line) {
    auto file = writeScript("wrong.txt", "frames 2\n# the next line fails\nexpect-field Nothing.here 1\nframes 2\n");
    auto r = runCastle("--script " + file.string());
    EXPECT_EQ(r.status, 1) << r.output;
    EXPECT_NE(r.output.find(file.string() + ":3:"), std::string::npos) << r.output;
}

TEST(scenarios_Executable, bad_options_are_refused) {
    auto r = runCastle("--window 12");
    EXPECT_EQ(r.status, 2) << r.output;
    EXPECT_NE(r.output.find("--window"), std::string::npos) << r.output;
}

}  // namespace
