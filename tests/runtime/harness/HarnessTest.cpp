/*
 * Runs short scripts against a headless App and checks what they do to it. Script text is parsed
 * into commands that remember their line numbers, and the harness runs them in order, returning 0
 * on success and 1 at the first failure. Effects are observed from outside: the app's frame count
 * and clock, the events its input handlers receive, and the messages on stderr.
 */
#include "runtime/harness/Harness.h"

#include "runtime/app/App.h"

#include <gtest/gtest.h>

#include <cstdio>

namespace {

rt::Options headless() {
    rt::Options o;
    o.headless = true;
    return o;
}

TEST(harness_Script, parses_commands_words_and_lines) {
    auto cmds = rt::harness::parseScript("# a comment\n\nframes 3\n  tap-text \"Play now\"\nkey Escape\r\n");
    ASSERT_EQ(cmds.size(), 3u);
    EXPECT_EQ(cmds[0].line, 3);
    EXPECT_EQ(cmds[0].name, "frames");
    EXPECT_EQ(cmds[0].args, std::vector<std::string>{"3"});
    EXPECT_EQ(cmds[1].line, 4);
    EXPECT_EQ(cmds[1].rest, "Play now");
    // The quotes keep "Play now" together as one argument and are not part of it.
    EXPECT_EQ(cmds[1].args, std::vector<std::string>{"Play now"});
    // The carriage return of a Windows line ending must not stick to the last word.
    EXPECT_EQ(cmds[2].args, std::vector<std::string>{"Escape"});
}

TEST(harness_Harness, key_names_map_to_the_game_codes) {
    // Letters map to their capital's code in either case, a number stands for the code itself, and
    // an unknown name gives 0.
    struct Case {
        const char* name;
        int code;
    } cases[] = {{"Escape", 27}, {"Space", 32},           {"Tab", 9}, {"a", 'A'},
                 {"Z", 'Z'},     {"Back", rt::Key::Back}, {"65", 65}, {"nope", 0}};
    for (const auto& c : cases) EXPECT_EQ(rt::harness::Harness::keyCode(c.name), c.code) << c.name;
}

TEST(harness_Harness, frames_and_wait_step_the_app) {
    rt::App app(headless());
    rt::harness::Harness h(app);
    EXPECT_EQ(h.runCommands(rt::harness::parseScript("frames 5\nwait 0.5\n"), "t"), 0);
    // 5 frames plus 0.5 s at 60 frames a second: 5 + 30 = 35.
    EXPECT_EQ(app.frameCount(), 35u);
}

TEST(harness_Harness, input_commands_reach_the_input_handlers_in_stage_units) {
    rt::App app(headless());
    rt::harness::Harness h(app);
    std::vector<rt::InputEvent> seen;
    auto c = app.addInputHandler([&](const rt::InputEvent& e) { seen.push_back(e); });
    ASSERT_EQ(h.runCommands(rt::harness::parseScript("tap 10 20\nkey Space\ndrag 0 0 100 50 2\n"), "t"), 0);
    // The tap and the key make two events each; the drag makes a began, its 2 moves and an ended.
    ASSERT_EQ(seen.size(), 2u + 2u + 4u);
    EXPECT_EQ(seen[0].type, rt::InputEvent::Type::TouchBegan);
    EXPECT_FLOAT_EQ(seen[0].x, 10);
    EXPECT_EQ(seen[1].type, rt::InputEvent::Type::TouchEnded);
    EXPECT_EQ(seen[2].keyCode, rt::Key::Space);
    // Index 4 is the drag's began, 5 its first move and 6 its second, which must land exactly on
    // the end point.
    EXPECT_EQ(seen[6].type, rt::InputEvent::Type::TouchMoved);
    EXPECT_FLOAT_EQ(seen[6].x, 100);
    EXPECT_FLOAT_EQ(seen[6].y, 50);
    EXPECT_EQ(seen[7].type, rt::InputEvent::Type::TouchEnded);
}

TEST(harness_Harness, a_failure_stops_the_run_and_names_the_line) {
    rt::App app(headless());
    rt::harness::Harness h(app);
    int value = 3;
    h.setStateSection("Demo", [&] {
        rt::Json j = rt::Json::object();
        j.set("value", value);
        return j;
    });
    // GoogleTest allows one stderr capture at a time, so each is fetched before the next starts.
    testing::internal::CaptureStderr();
    int status = h.runCommands(
        rt::harness::parseScript("frames 1\nexpect-field Demo.value 3\n\nexpect-field Demo.value 4\nframes 100\n"),
        "demo.txt");
    std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(status, 1);
    EXPECT_NE(err.find("demo.txt:4:"), std::string::npos) << err;
    EXPECT_NE(err.find("expected 4"), std::string::npos) << err;
    EXPECT_EQ(app.frameCount(), 1u);  // the run stopped at the failing line

    testing::internal::CaptureStderr();
    EXPECT_EQ(h.runCommands(rt::harness::parseScript("frobnicate\n"), "x"), 1);
    EXPECT_NE(testing::internal::GetCapturedStderr().find("x:1: unknown command: frobnicate"), std::string::npos);
}

TEST(harness_Harness, clock_shifts_only_the_device_time) {
    rt::Options o = headless();
    o.clockMs = 5000;
    rt::App app(o);
    rt::harness::Harness h(app);
    ASSERT_EQ(h.runCommands(rt::harness::parseScript("clock +60\n"), "t"), 0);
    // 5000 ms at the start plus 60 s is 65000 ms; game time stays at zero because no frame has
    // run.
    EXPECT_DOUBLE_EQ(app.clock().epochMs(), 65000.0);
    EXPECT_DOUBLE_EQ(app.gameTime(), 0.0);
}

}  // namespace
