// The title screen and the profile windows in the real executable, headless: the intro and
// its skip, the greeting, the profile flows typed the way a player types, and exit.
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

// The menu settled (intro over): every script below starts from here.
const std::string kSettled = "until-ready 60\nexpect-screen MainMenuScreen\nwait 5\n";

// Opens the profile list by PLAY on a home without profiles and creates one.
std::string createFirst(const std::string& name) {
    // The script ends with the profile list still open, so whatever follows must start from
    // WSelectPlayer. The name goes into the type command as it is, without quotes.
    return "tap-name story\nexpect-window WCreatePlayer\nwait 1\ntype " + name +
           "\ntap-text OK\nwait 1\nexpect-window WSelectPlayer\n";
}

// From the open profile list: Create, type, OK.
std::string createMore(const std::string& name) {
    // No window is expected after OK, because the callers want different ones: the list for a new
    // name, WSameNameWarning for a taken one, and the entry window itself for blanks.
    return "tap-text Create\nexpect-window WCreatePlayer\nwait 1\ntype " + name + "\ntap-text OK\nwait 1\n";
}

// Gives each test a scratch directory and a way to run the game several times on one home, which
// is how the tests check what survives a restart.
class MainMenuScenario : public testing::Test {
protected:
    void SetUp() override {
        // The test's name is added to the process id, so the tests of this fixture never share a
        // directory, even within one process.
        dir = fs::temp_directory_path() / ("castle-menu-" + std::to_string(::getpid()) + "-" +
                                           testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    // Runs after a failed ASSERT too, so the directory goes away either way.
    void TearDown() override { fs::remove_all(dir); }
    // Each call overwrites script.txt but keeps the home directory, so a second run in the same
    // test finds the profiles and switches the first one saved. A test that needs a fresh start
    // has to delete the home itself.
    CastleRun run(const std::string& text) {
        const fs::path f = dir / "script.txt";
        std::ofstream(f) << text;
        return castle("--home " + (dir / "home").string() + " --script " + f.string());
    }
    fs::path dir;
};

// The first script looks at the start, at 1.3 s and at 4.3 s (1.3 + 3), just past the 4 s at which
// the intro is over. The second taps at 0.3 s and must find the same settled values at once,
// without waiting.
TEST_F(MainMenuScenario, the_intro_at_three_times_and_its_skip) {
    // The first visit plays the intro: dark, the title hidden, the controls out.
    CastleRun r =
        run("until-ready 60\n"
            "expect-field mainMenu.intro true\n"
            "expect-field mainMenu.clipWidth 0\n"
            "expect-text Hello, Guest!\n"
            "wait 1.3\n"  // the shield has landed, the title is still hidden
            "expect-field mainMenu.shieldY 300\n"
            "expect-field mainMenu.intro true\n"
            "wait 3\n"  // past 4 s: settled
            "expect-field mainMenu.intro false\n"
            "expect-field mainMenu.clipWidth 450\n"
            "expect-field mainMenu.veilAlpha 0\n");
    ASSERT_EQ(r.status, 0) << r.output;

    // A tap during the intro settles it at once, with the gates open.
    r =
        run("until-ready 60\n"
            "wait 0.3\n"
            "tap 512 300\n"
            "expect-field mainMenu.intro false\n"
            "expect-field mainMenu.clipWidth 450\n"
            "expect-field mainMenu.shieldY 300\n"
            "expect-field mainMenu.veilAlpha 0\n"
            "expect-field transition.gateLeftX 0\n"
            "wait 1\n"
            "tap-name credits\n"  // the controls came in
            "expect-field mainMenu.credits true\n");
    ASSERT_EQ(r.status, 0) << r.output;
}

TEST_F(MainMenuScenario, a_profile_made_by_typing_greets_this_run_and_the_next) {
    // Deleting Bob leaves no row selected (index -1) although Ann still exists, so closing the
    // list greets Guest until Ann is picked again.
    CastleRun r = run(kSettled + "expect-text Hello, Guest!\n" + createFirst("Ann") + "expect-text Hello, Ann!\n" +
                      createMore("Bob") +
                      "expect-text Hello, Bob!\n"
                      "tap-text Delete\nexpect-window WConfirmDeletePlayer\ntap-text Yes\nwait 1\n"
                      "expect-window WSelectPlayer\nexpect-field mainMenu.selectedIdx -1\n"
                      "tap-text Close\nwait 1\nexpect-text Hello, Guest!\n"
                      // The greeting corner opens the list; the first row is Ann's.
                      "tap-name welcomeQuad\nexpect-window WSelectPlayer\n"
                      "tap-name name0\ntap-text Select\nwait 1\nexpect-text Hello, Ann!\n"
                      "tap-name exit\nexpect-window WConfirmExit\ntap-text Yes\n");
    ASSERT_EQ(r.status, 0) << r.output;
    // Nothing is tapped in this run, so the greeting can only come from what the first run stored.
    r = run("until-ready 60\nexpect-text Hello, Ann!\n");
    ASSERT_EQ(r.status, 0) << r.output;
}

TEST_F(MainMenuScenario, exit_right_after_creating_keeps_the_name) {
    // The first Escape closes the profile list and the second one, on the bare menu, asks about
    // leaving. Select is never tapped, so creating the profile must be enough to make Kim the
    // current one.
    CastleRun r = run(kSettled + createFirst("Kim") +
                      "key Escape\nwait 1\nkey Escape\n"
                      "expect-window WConfirmExit\ntap-text Yes\n");
    ASSERT_EQ(r.status, 0) << r.output;
    r = run("until-ready 60\nexpect-text Hello, Kim!\n");
    ASSERT_EQ(r.status, 0) << r.output;
}

// One table of profile flows, each a script from the settled menu.
struct Flow {
    // Printed when the flow fails, to tell which row of the table it was.
    const char* name;
    std::string script;
};

TEST_F(MainMenuScenario, profile_flows) {
    // Some rows rest on exact counts. Three Backspaces are enough to replace " Ann " by Cy, so the
    // trailing blank is gone when the entry comes back. After Ann in row 0 is deleted, Bob moves
    // up and has index 0. The rejected characters of ../Al/\x leave Alx, and of the 17 letters
    // typed next only 12 fit, which makes a name of 15 characters.
    const Flow flows[] = {
        {"same name warns and gives the input back",
         createFirst("Ann") + createMore(" Ann ") +
             "expect-window WSameNameWarning\ntap-text OK\nwait 1\nexpect-window WCreatePlayer\n"
             "expect-field TextInputs.inputName.visible true\n"
             "key Backspace\nkey Backspace\nkey Backspace\ntype Cy\ntap-text OK\nwait 1\n"
             "expect-window WSelectPlayer\nexpect-text Hello, Cy!\n"},
        {"same name closed by Back still gives the input back",
         createFirst("Ann") + createMore("Ann") +
             "expect-window WSameNameWarning\nkey Escape\nwait 1\nexpect-window WCreatePlayer\n"
             "expect-field TextInputs.inputName.visible true\n"},
        {"Escape and Back close the name entry while its field has the focus",
         createFirst("Ann") +
             "tap-text Create\nwait 1\nexpect-field TextInputs.inputName.focused true\nkey Escape\nwait 1\n"
             "expect-window WSelectPlayer\ntap-text Create\nwait 1\nexpect-field TextInputs.inputName.focused true\n"
             "key Back\nwait 1\nexpect-window WSelectPlayer\n"},
        {"deleting another profile keeps the current one",
         createFirst("Ann") + createMore("Bob") +
             "tap-name name0\n"
             "tap-text Delete\ntap-text Yes\nwait 1\nexpect-field mainMenu.selectedIdx 0\n"
             "tap-text Select\nwait 1\nexpect-text Hello, Bob!\n"},
        {"a sixth profile is refused", createFirst("A") + createMore("B") + createMore("C") + createMore("D") +
                                           createMore("E") + "tap-text Create\nwait 1\nexpect-window WSelectPlayer\n"},
        {"blanks only keep OK off",
         createFirst("Ann") + createMore("   ") + "tap-text OK\nwait 1\nexpect-window WCreatePlayer\n"},
        {"typed characters outside the rule never reach the name",
         "tap-name story\nwait 1\ntype ../Al/\\x\ntype abcdefghijklmnopq\n"
         "expect-field TextInputs.inputName.text Alxabcdefghijkl\n"},
        {"PLAY goes to the map while the opening is unseen",
         createFirst("Ann") + "tap-text Select\nwait 1\ntap-name story\nuntil-screen LevelSelectScreen 10\n"},
        {"music and sound switches flip",
         "tap-name music\ntap-name sound\nexpect-field mainMenu.musicMuted true\nexpect-field mainMenu.soundMuted "
         "true\n"},
        {"back with a window open closes only that window",
         "tap-name credits\nkey Escape\nexpect-window WConfirmExit\ntap-text No\nwait 1\n"
         "expect-window none\nexpect-field mainMenu.credits true\n"},
    };
    for (const Flow& f : flows) {
        // Every flow expects a home without profiles. With one left over, PLAY would not open
        // WCreatePlayer, and the count up to the sixth profile would be off.
        fs::remove_all(dir / "home");
        const CastleRun r = run(kSettled + f.script);
        // EXPECT rather than ASSERT, so one failing flow does not keep the rest from running.
        EXPECT_EQ(r.status, 0) << f.name << "\n" << r.output;
    }
}

TEST_F(MainMenuScenario, switches_survive_a_restart) {
    // The script stops right after the switch, without going through the exit window.
    CastleRun r = run(kSettled + "tap-name music\nexpect-field mainMenu.musicMuted true\n");
    ASSERT_EQ(r.status, 0) << r.output;
    // The sound switch was not touched and must still be off, which shows that the two are kept
    // separately.
    r = run("until-ready 60\nexpect-field mainMenu.musicMuted true\nexpect-field mainMenu.soundMuted false\n");
    ASSERT_EQ(r.status, 0) << r.output;
}

}  // namespace
