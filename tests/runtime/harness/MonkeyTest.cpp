/*
 * Sends random input into a headless app and checks its statistics and limits rather than exact
 * events. Most tests go through record, which runs the monkey for a given seed and event count and
 * returns the events seen by an input handler together with the frame count. Targets, forbidden
 * buttons and keys, text focus and the screen name are callbacks set on the monkey before it runs.
 * The last two tests go through script commands instead, to cover the report, the error messages
 * and argument checks.
 */
#include "runtime/harness/Monkey.h"

#include "runtime/app/App.h"
#include "runtime/harness/Harness.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

namespace {

using rt::InputEvent;
using rt::harness::MonkeyTarget;

rt::Options headless() {
    rt::Options o;
    o.headless = true;
    return o;
}

bool isTouch(const InputEvent& e) {
    return e.type == InputEvent::Type::TouchBegan || e.type == InputEvent::Type::TouchMoved ||
           e.type == InputEvent::Type::TouchEnded;
}

// What one run produced: the input events in order of arrival and the frames the app stepped
// meanwhile.
struct Recorded {
    std::vector<InputEvent> events;
    std::uint64_t frames = 0;
};

// Builds a new app and harness for each call, so runs share no state and differ just by seed,
// event count and setup. The setup has to come before run, since it installs the callbacks the
// monkey consults.
Recorded record(std::uint64_t seed, int events, const std::function<void(rt::harness::Monkey&)>& setup = {}) {
    rt::App app(headless());
    rt::harness::Harness h(app);
    if (setup) setup(h.monkey());
    Recorded r;
    auto c = app.addInputHandler([&](const InputEvent& e) { r.events.push_back(e); });
    h.monkey().run(h, events, seed);
    r.frames = app.frameCount();
    return r;
}

TEST(harness_Monkey, the_same_seed_gives_the_same_input_and_another_seed_other_input) {
    const Recorded a = record(7, 300), b = record(7, 300), c = record(8, 300);
    // Must stop the test on a mismatch, because the loop below indexes both lists by the first
    // one's size.
    ASSERT_EQ(a.events.size(), b.events.size());
    for (std::size_t i = 0; i < a.events.size(); ++i) {
        EXPECT_EQ(a.events[i].type, b.events[i].type) << i;
        // Exact comparison of floats is meant: a repeated seed has to give identical positions,
        // not merely close ones.
        EXPECT_EQ(a.events[i].x, b.events[i].x) << i;
        EXPECT_EQ(a.events[i].keyCode, b.events[i].keyCode) << i;
    }
    EXPECT_EQ(a.frames, b.frames);
    // Another seed may already change the number of events; if not, a single differing x is
    // enough, and the loop ends there.
    bool differs = a.events.size() != c.events.size();
    for (std::size_t i = 0; !differs && i < a.events.size(); ++i) differs = a.events[i].x != c.events[i].x;
    EXPECT_TRUE(differs);
}

TEST(harness_Monkey, input_is_mostly_inside_the_stage_and_of_every_kind) {
    const Recorded r = record(3, 2000);
    int touches = 0, inside = 0;
    std::set<int> touchIds, keys;
    std::set<InputEvent::Type> kinds;
    for (const auto& e : r.events) {
        kinds.insert(e.type);
        if (e.type == InputEvent::Type::KeyDown) keys.insert(e.keyCode);
        // Kinds and keys are gathered above this line, so they cover all events while the position
        // counts cover touches alone.
        if (!isTouch(e)) continue;
        ++touches;
        touchIds.insert(e.touchId);
        if (e.x >= 0 && e.x <= 1024 && e.y >= 0 && e.y <= 600) ++inside;
    }
    // Makes sure there are enough touches for the proportions below to mean something.
    ASSERT_GT(touches, 1000);
    // With 1500 touches, for example, more than 1350 but fewer than 1500 have to be inside.
    EXPECT_GT(inside, touches * 9 / 10);
    EXPECT_LT(inside, touches);                     // a few land just off the stage
    EXPECT_EQ(touchIds, (std::set<int>{0, 1, 2}));  // 1 and 2 are the pinch's fingers
    EXPECT_EQ(keys, (std::set<int>{rt::Key::Back, rt::Key::Escape, rt::Key::Enter}));
    for (auto t : {InputEvent::Type::FocusLost, InputEvent::Type::Deactivate, InputEvent::Type::Activate,
                   InputEvent::Type::FocusGained})
        EXPECT_TRUE(kinds.count(t)) << static_cast<int>(t);
    EXPECT_FALSE(kinds.count(InputEvent::Type::Text));  // no field has the focus
    EXPECT_FALSE(kinds.count(InputEvent::Type::Quit));
}

TEST(harness_Monkey, presses_buttons_but_never_a_forbidden_one_nor_a_forbidden_key) {
    // The values are name, text, x, y, width and height, then whether something covers the target.
    // The centre of "ok" is 100 + 80/2 = 140 by 100 + 40/2 = 120, and that of "under" is 325 by
    // 425; the counts below look for exactly these points.
    const MonkeyTarget ok{"ok", "OK", 100, 100, 80, 40, false};
    const MonkeyTarget yes{"yes", "Yes", 600, 300, 120, 60, false};
    const MonkeyTarget hidden{"under", "", 300, 400, 50, 50, true};
    const Recorded r = record(11, 1500, [&](rt::harness::Monkey& m) {
        // A source appends to the list it is given.
        m.addTargetSource([&](std::vector<MonkeyTarget>& out) { out.insert(out.end(), {ok, yes, hidden}); });
        m.setForbiddenTarget([](const MonkeyTarget& t) { return t.text == "Yes"; });
        m.setForbiddenKey([](int code) { return code == rt::Key::Enter; });
    });
    int onOk = 0, onHidden = 0;
    for (const auto& e : r.events) {
        EXPECT_FALSE(e.type == InputEvent::Type::KeyDown && e.keyCode == rt::Key::Enter);
        if (!isTouch(e)) continue;
        // The whole rectangle is off limits, edges included, for any kind of touch and not just
        // for aimed presses.
        EXPECT_FALSE(e.x >= yes.x && e.x <= yes.x + yes.width && e.y >= yes.y && e.y <= yes.y + yes.height)
            << e.x << "," << e.y;
        if (e.x == 140 && e.y == 120) ++onOk;
        if (e.x == 325 && e.y == 425) ++onHidden;
    }
    EXPECT_GT(onOk, 100);    // a button is pressed at its centre
    EXPECT_EQ(onHidden, 0);  // a covered one is not aimed at
}

TEST(harness_Monkey, types_only_into_a_focused_field) {
    bool focused = false;
    // The flag is captured by reference, so the same setup serves both runs and the answer changes
    // with the variable.
    auto setup = [&](rt::harness::Monkey& m) { m.setTextFocus([&] { return focused; }); };
    auto typed = [](const Recorded& r) {
        int n = 0;
        for (const auto& e : r.events) n += e.type == InputEvent::Type::Text && !e.text.empty();
        return n;
    };
    EXPECT_EQ(typed(record(5, 800, setup)), 0);
    focused = true;
    // The seed is the same as in the run above, which leaves the focus as the sole difference.
    EXPECT_GT(typed(record(5, 800, setup)), 10);
}

TEST(harness_Monkey, counts_events_per_screen_and_fails_when_the_game_quits) {
    rt::App app(headless());
    rt::harness::Harness h(app);
    int calls = 0;
    // The first 30 queries answer "Title" and later ones "Map". An even split of 60 events
    // therefore also shows that the name is asked once per event.
    h.monkey().setScreenName([&] { return ++calls <= 30 ? std::string("Title") : std::string("Map"); });
    // The arguments are the event count and the seed. The report adds up events over both runs, 50
    // + 10, and shows the seed of the latest one.
    ASSERT_EQ(h.runCommands(rt::harness::parseScript("monkey 50 4\nmonkey 10 5\n"), "t"), 0);
    const rt::Json report = h.stateDump();
    EXPECT_EQ(report.path("monkey.events")->scalarText(), "60");
    EXPECT_EQ(report.path("monkey.runs")->scalarText(), "2");
    EXPECT_EQ(report.path("monkey.seed")->scalarText(), "5");
    EXPECT_EQ(report.path("monkey.screens.Title")->scalarText(), "30");
    EXPECT_EQ(report.path("monkey.screens.Map")->scalarText(), "30");

    // A game that quits on Escape ends the run with an error, not a silent success.
    auto c = app.addInputHandler([&](const InputEvent& e) {
        if (e.type == InputEvent::Type::KeyDown && e.keyCode == rt::Key::Escape) app.requestQuit();
    });
    testing::internal::CaptureStderr();
    // The count is large so that an Escape press, which makes the handler above quit the app,
    // turns up long before the end.
    EXPECT_EQ(h.runCommands(rt::harness::parseScript("monkey 3000 4\n"), "quit.txt"), 1);
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("quit.txt:1: monkey: the game quit after"), std::string::npos) << err;
}

TEST(harness_Monkey, bad_arguments_are_refused) {
    rt::App app(headless());
    rt::harness::Harness h(app);
    // In order: no count, a word as the count, a negative count, a negative seed, a word as the
    // seed, and one argument too many.
    for (const char* line : {"monkey", "monkey many", "monkey -3", "monkey 5 -1", "monkey 5 x", "monkey 1 2 3"}) {
        testing::internal::CaptureStderr();
        EXPECT_EQ(h.runCommands(rt::harness::parseScript(line), "t"), 1) << line;
        testing::internal::GetCapturedStderr();
    }
    // The arguments are checked before the run begins, so not a single frame was stepped.
    EXPECT_EQ(app.frameCount(), 0u);
}

}  // namespace
