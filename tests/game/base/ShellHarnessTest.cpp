/*
 * Drives the shell's harness commands and its state dump against a running app with two probe
 * screens. Commands built by hand go through the harness, which either returns or throws a
 * HarnessError whose text the tests inspect. Frames are advanced by step or by the waiting
 * commands themselves, so the frame counts decide which phase of the screen change is seen.
 */
#include "game/base/ShellHarness.h"

#include "runtime/harness/Harness.h"
#include "support/ShellFixture.h"

namespace {

using rt::harness::Command;
using rt::harness::HarnessError;

// Fills both views of the arguments: the list, and rest joined by single spaces, so {"RoomProbe",
// "5"} also gives "RoomProbe 5".
Command command(const std::string& name, std::vector<std::string> args = {}) {
    Command c;
    c.name = name;
    c.args = std::move(args);
    for (const auto& a : c.args) c.rest += (c.rest.empty() ? "" : " ") + a;
    return c;
}

class ShellHarnessTest : public testsupport::ShellFixture {
protected:
    // The base fixture comes first because the harness is built on its app, and the shell commands
    // must be installed before a test executes one.
    void SetUp() override {
        ShellFixture::SetUp();
        harness = std::make_unique<rt::harness::Harness>(*app);
        game::installShellHarness(*harness);
        a = probe(1, "MenuProbe");
        b = probe(4, "RoomProbe");
        start(a.get());
    }
    // The harness refers to the app, so it goes before the base fixture is torn down.
    void TearDown() override {
        harness.reset();
        ShellFixture::TearDown();
    }
    // Returns the error text, or an empty string when the command succeeds. Other exception types
    // pass through and fail the test.
    std::string failure(const Command& c) {
        try {
            harness->execute(c);
        } catch (const HarnessError& e) {
            return e.what();
        }
        return "";
    }
    std::unique_ptr<rt::harness::Harness> harness;
    std::unique_ptr<testsupport::ProbeScreen> a, b;
};

TEST_F(ShellHarnessTest, waits_for_a_change_to_end_and_names_the_screen) {
    harness->execute(command("expect-screen", {"MenuProbe"}));
    root->fadeToScreen(b.get());
    // After 35 frames the change is still under way, so 0.2 seconds is too short a wait and the
    // message must begin with the timeout text.
    step(35);
    EXPECT_EQ(failure(command("until-ready", {"0.2"})).find("until-ready: not reached after"), 0u);
    harness->execute(command("until-screen", {"RoomProbe", "5"}));
    EXPECT_TRUE(root->gatesOpen());
    EXPECT_FLOAT_EQ(root->gateRight->x(), 1024);
    EXPECT_EQ(root->phase(), game::Game::Phase::Idle);
    harness->execute(command("until-ready"));  // already there: no frame runs
    const std::string wrong = failure(command("expect-screen", {"MenuProbe"}));
    EXPECT_NE(wrong.find("the screen is RoomProbe (ready)"), std::string::npos) << wrong;
    EXPECT_NE(failure(command("until-screen", {"MenuProbe", "1"})).find("not reached after"), std::string::npos);
    EXPECT_NE(failure(command("until-screen")).find("needs a screen class"), std::string::npos);
    EXPECT_NE(failure(command("until-ready", {"soon"})).find("not a number of seconds"), std::string::npos);
}

TEST_F(ShellHarnessTest, state_sections_show_the_screen_and_the_transition) {
    root->fadeToScreen(b.get());
    step(15);
    rt::Json state = harness->stateDump();
    ASSERT_TRUE(state.path("screen.class"));
    EXPECT_EQ(state.path("screen.class")->scalarText(), "MenuProbe");
    EXPECT_EQ(state.path("screen.id")->scalarText(), "1");
    EXPECT_EQ(state.path("screen.ready")->scalarText(), "true");
    EXPECT_EQ(state.path("transition.phase")->scalarText(), "closing");
    EXPECT_NEAR(std::stod(state.path("transition.gateLeftX")->scalarText()), 256, 0.5);
    // The open right gate rests at 1024, so at 768 it has travelled 256 units inwards.
    EXPECT_NEAR(std::stod(state.path("transition.gateRightX")->scalarText()), 768, 0.5);
    step(20);
    EXPECT_EQ(harness->stateDump().path("transition.phase")->scalarText(), "fade-out");
}

}  // namespace
