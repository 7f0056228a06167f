/*
 * Drives a headless rt::App one step() at a time and checks what a frame promises: the order of
 * its phases, when posted tasks run, how far the virtual clock moves and that a seed repeats the
 * random draws. Tasks go through the process-wide main TaskQueue, which step() drains, so a test
 * has to step until its own tasks have run.
 */
#include "runtime/app/App.h"
#include "runtime/core/TaskQueue.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

rt::Options headless() {
    rt::Options o;
    o.headless = true;
    return o;
}

TEST(app_App, runs_the_phases_of_a_frame_in_order) {
    rt::App app(headless());
    std::vector<std::string> log;
    std::vector<rt::Connection> keep;
    // Indexed by the numeric value of FramePhase, so a new phase needs its name here at the same
    // position.
    const char* names[] = {"os", "async", "sound", "tweens", "timers", "root", "animation", "render"};
    for (std::size_t p = 0; p < rt::kFramePhaseCount; ++p)
        keep.push_back(
            app.addPhaseHandler(static_cast<rt::FramePhase>(p), [&, p](double) { log.push_back(names[p]); }));
    keep.push_back(app.addInputHandler([&](const rt::InputEvent& e) {
        log.push_back(e.type == rt::InputEvent::Type::FocusLost ? "input:focus" : "input:touch");
    }));
    rt::TaskQueue::main().post([&] { log.push_back("task"); });

    rt::InputEvent touch;
    touch.type = rt::InputEvent::Type::TouchBegan;
    app.injectInput(touch);
    rt::InputEvent focus;
    focus.type = rt::InputEvent::Type::FocusLost;
    app.injectInput(focus);
    app.step();

    // Focus first even though it arrived second; posted tasks run with the async results.
    const std::vector<std::string> expected = {"input:focus", "input:touch", "os",   "task",      "async", "sound",
                                               "tweens",      "timers",      "root", "animation", "render"};
    EXPECT_EQ(log, expected);
}

TEST(app_App, a_task_posted_while_draining_runs_next_frame) {
    rt::App app(headless());
    int ran = 0;
    // The inner post lands while the queue is being drained. It has to wait for the second step,
    // or a task that reposts itself would keep a frame from ending.
    rt::TaskQueue::main().post([&] {
        ++ran;
        rt::TaskQueue::main().post([&] { ++ran; });
    });
    app.step();
    EXPECT_EQ(ran, 1);
    app.step();
    EXPECT_EQ(ran, 2);
}

// seconds is the expected total, frames / fps: 45 frames at 30 a second give 1.5.
struct StepCase {
    int fps;
    int frames;
    double seconds;
};

class app_AppStep : public testing::TestWithParam<StepCase> {};

TEST_P(app_AppStep, fixed_step_advances_the_virtual_clock_exactly) {
    const auto c = GetParam();
    rt::Options o = headless();
    // epochMs() counts on from this start, so 1.5 s later it reads 1001500.
    o.clockMs = 1000000.0;
    rt::App app(o);
    app.setFrameRate(c.fps);
    double seenDt = 0;
    auto conn = app.addPhaseHandler(rt::FramePhase::RootFrame, [&](double dt) { seenDt = dt; });
    for (int i = 0; i < c.frames; ++i) app.step();
    // With no frames the handler has not run and seenDt is still 0.
    if (c.frames > 0) {
        EXPECT_DOUBLE_EQ(seenDt, 1.0 / c.fps);
    }
    EXPECT_NEAR(app.clock().seconds(), c.seconds, 1e-9);
    EXPECT_NEAR(app.gameTime(), c.seconds, 1e-9);
    EXPECT_NEAR(app.clock().epochMs(), 1000000.0 + c.seconds * 1000.0, 1e-6);
    EXPECT_EQ(app.frameCount(), static_cast<std::uint64_t>(c.frames));
}

INSTANTIATE_TEST_SUITE_P(cases, app_AppStep,
                         testing::Values(StepCase{60, 60, 1.0}, StepCase{60, 1, 1.0 / 60}, StepCase{30, 45, 1.5},
                                         StepCase{60, 600, 10.0}, StepCase{30, 0, 0.0}));

TEST(app_App, the_seed_fixes_the_random_draws) {
    std::vector<int> first, second;
    // A new App for each pass restarts the generator from the seed.
    for (auto* out : {&first, &second}) {
        rt::Options o = headless();
        o.seed = 42;
        rt::App app(o);
        for (int i = 0; i < 8; ++i) out->push_back(app.random().range(1, 6));
    }
    EXPECT_EQ(first, second);
    // Both ends of range(1, 6) are allowed results.
    for (int v : first) {
        EXPECT_GE(v, 1);
        EXPECT_LE(v, 6);
    }
}

}  // namespace
