// The settings window in the real executable, headless: opened over the main menu, its
// switches saved at once and kept by the next run, the report button without a server clock.
#include "support/CastleRun.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>
#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

namespace fs = std::filesystem;

using testsupport::castle;
using testsupport::CastleRun;

class SettingsScenario : public testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("castle-settings-" + std::to_string(::getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }
    CastleRun play(const std::string& platform, const std::string& text) {
        const fs::path f = dir / "script.txt";
        std::ofstream(f) << text;
        return castle("--platform " + platform + " --services sim --home " + (dir / "home").string() + " --script " +
                      f.string());
    }
    fs::path dir;
};

TEST_F(SettingsScenario, switches_save_at_once_and_the_report_needs_a_clock) {
    CastleRun r = play("mobile",
                       "until-ready 60\n"
                       "expect-screen MainMenuScreen\n"
                       "open-window WSettings\n"
                       "wait 0.6\n"
                       "expect-window WSettings\n"
                       "expect-text Music:\n"
                       "expect-text Sound:\n"
                       "expect-no-text Full Screen\n"
                       "expect-field TSaveData.muteMusic false\n"
                       // The last ON shown is the sound switch, then the music switch is the only one.
                       "tap-text ON\n"
                       "expect-field TSaveData.muteSound true\n"
                       "tap-text ON\n"
                       "expect-field TSaveData.muteMusic true\n"
                       "tap-text Report\n"
                       "wait 0.6\n"
                       "expect-window WShowInfo\n"
                       "expect-text No Connection\n"
                       "expect-text Please make sure you have an internet connection.\n"
                       "tap-text OK\n"
                       "wait 0.6\n"
                       "expect-window WSettings\n"
                       "tap-name closeButtonPool\n"
                       "wait 0.6\n"
                       "expect-window none\n");
    ASSERT_EQ(r.status, 0) << r.output;

    r = play("desktop",
             "until-ready 60\n"
             "expect-field TSaveData.muteMusic true\n"
             "open-window WSettings\n"
             "wait 0.6\n"
             "expect-text Full Screen:\n"
             "expect-no-text Report\n"
             "tap-text OFF\n"  // both are off: the last OFF shown is the sound switch
             "expect-field TSaveData.muteSound false\n");
    ASSERT_EQ(r.status, 0) << r.output;
}

}  // namespace
