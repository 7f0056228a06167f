/*
 * Runs the tween engine on a virtual clock, where time moves only through advance, so values and
 * callback order can be checked frame by frame. Tweens and delayed calls are created between
 * advances or inside callbacks, and nothing they do happens within the creating call. During an
 * advance the values are updated first and the completions then run in the order they fell due.
 * The tests also cover what ends or holds a tween: replacement, killing, pausing and disposal of
 * its target.
 */
#include "runtime/tween/TweenEngine.h"

#include "runtime/display/Quad.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

namespace rt {
namespace {

// Sixty steps make one second, so a frame count below is the time in seconds multiplied by 60.
constexpr double kStep = 1.0 / 60.0;

struct Engine {
    TweenEngine e;
    int frame = 0;
    // The frame number goes up after the advance, so a callback running in the very first advance
    // sees frame 0.
    void frames(int n) {
        for (int i = 0; i < n; ++i, ++frame) e.advance(kStep);
    }
};

// A value tweened 0 -> 100 linearly; `completedAt` is the frame whose advance completes it.
struct TimingCase {
    const char* name;
    double duration;
    double delay;
    int checkFrame;
    float valueThen;
    int completedAt;
};

class TweenTiming : public testing::TestWithParam<TimingCase> {};

TEST_P(TweenTiming, values_and_completion_on_the_virtual_clock) {
    const auto& tc = GetParam();
    Engine eng;
    // The shared pointer is handed over as the target that keeps the value alive, while the
    // property writes through the raw pointer.
    auto target = std::make_shared<float>(0.0f);
    int completedAt = -1;
    eng.e.to(target, tc.duration,
             TweenVars().prop(target.get(), 100).ease(Ease::linear).delay(tc.delay).onComplete([&] {
                 // The frame is counted only after the advance returns; adding one turns it into
                 // the number of the advance that completed the tween.
                 completedAt = eng.frame + 1;
             }));
    EXPECT_EQ(*target, 0.0f) << "nothing happens inside the call that made it";
    EXPECT_EQ(completedAt, -1);
    eng.frames(tc.checkFrame);
    EXPECT_NEAR(*target, tc.valueThen, 0.01f);
    // Long enough for the slowest case, and a completion that fired again later would overwrite
    // completedAt.
    eng.frames(200);
    EXPECT_EQ(completedAt, tc.completedAt);
    EXPECT_EQ(*target, 100.0f) << "ends exactly on the end value";
}

// The delay comes on top of the duration: 0.5 + 1.0 seconds is 90 frames. A duration of zero still
// waits for an advance, the first one without a delay and the 15th after 0.25 seconds.
INSTANTIATE_TEST_SUITE_P(TweenEngine, TweenTiming,
                         testing::Values(TimingCase{"one_second_half_way", 1.0, 0.0, 30, 50.0f, 60},
                                         TimingCase{"delay_holds_the_start", 1.0, 0.5, 30, 0.0f, 90},
                                         TimingCase{"after_the_delay", 1.0, 0.5, 60, 50.0f, 90},
                                         TimingCase{"zero_duration_next_advance", 0.0, 0.0, 0, 0.0f, 1},
                                         TimingCase{"zero_duration_after_delay", 0.0, 0.25, 14, 0.0f, 15}),
                         [](const testing::TestParamInfo<TimingCase>& i) { return std::string(i.param.name); });

TEST(TweenEngine, every_ease_starts_at_0_and_ends_at_1) {
    for (const auto& [name, f] : Ease::table()) {
        EXPECT_NEAR(f(0.0f), 0.0f, 1e-5f) << name;
        EXPECT_NEAR(f(1.0f), 1.0f, 1e-5f) << name;
        EXPECT_EQ(Ease::byName(name), f);
    }
    EXPECT_EQ(Ease::table().size(), 31u);
    EXPECT_EQ(Ease::byName("nonsense"), nullptr);
    float peak = 0;
    // The overshoot lies somewhere between the ends, so the curve is sampled at 101 points for its
    // peak.
    for (int i = 0; i <= 100; ++i) peak = std::max(peak, Ease::backOut(i / 100.0f));
    EXPECT_GT(peak, 1.05f) << "back overshoots";
    // Quadratic out is 1 - (1 - t)², and at t = 0.5 that is 1 - 0.25 = 0.75.
    EXPECT_FLOAT_EQ(Ease::quadOut(0.5f), 0.75f);
}

TEST(TweenEngine, default_ease_is_quadratic_out_and_named_properties_apply) {
    Engine eng;
    auto q = Quad::create(10, 10);
    eng.e.to(q, 1.0, TweenVars().prop("x", 100).prop("alpha", 0).prop("scale", 3));
    // Half the time has covered 0.75 of the way: x goes from 0 to 75, alpha from 1 down to 0.25,
    // and scale from 1 to 2.5, which is read back through scaleY.
    eng.frames(30);
    EXPECT_NEAR(q->x(), 75.0f, 0.01f);
    EXPECT_NEAR(q->alpha(), 0.25f, 0.01f);
    EXPECT_NEAR(q->scaleY(), 2.5f, 0.01f);
}

TEST(TweenEngine, new_tween_replaces_the_running_one_without_completing_it) {
    Engine eng;
    auto q = Quad::create(10, 10);
    std::string log;
    eng.e.to(q, 0.5, TweenVars().prop("x", 512).onComplete([&] { log += "first "; }));
    eng.frames(10);
    const float where = q->x();
    eng.e.to(q, 0.5, TweenVars().prop("x", 0).ease(Ease::linear).onComplete([&] { log += "second "; }));
    eng.frames(1);
    EXPECT_LT(q->x(), where) << "restarts from where the old one left it";
    // Overlapping tweens of one target run side by side.
    eng.e.to(q, 0.5, TweenVars().prop("y", 50).overlap().onComplete([&] { log += "third "; }));
    eng.frames(60);
    // The replaced tween leaves no trace in the log. The second was due at its 30th frame and the
    // third started one frame after it, hence this order.
    EXPECT_EQ(log, "second third ");
    EXPECT_EQ(q->x(), 0.0f);
    EXPECT_EQ(q->y(), 50.0f);
}

TEST(TweenEngine, kill_by_target_all_and_delayed_calls_by_key_or_handle) {
    Engine eng;
    auto a = Quad::create(1, 1);
    auto b = Quad::create(1, 1);
    std::string log;
    eng.e.to(a, 0.1, TweenVars().prop("x", 1).onComplete([&] { log += "a"; }));
    eng.e.to(b, 0.1, TweenVars().prop("x", 1).onComplete([&] { log += "b"; }));
    int owner = 0;
    // The address of owner serves only as a key by which the call can be killed later; its value
    // does not matter.
    eng.e.delayedCall(
        0.1, [&] { log += "keyed"; }, &owner);
    auto handle = eng.e.delayedCall(0.1, [&] { log += "handle"; });
    eng.e.delayedCall(0.1, [&] { log += "kept"; });
    EXPECT_TRUE(eng.e.isTweening(a.get()));
    eng.e.killTweensOf(a);
    eng.e.killDelayedCallsTo(&owner);
    handle->kill();
    EXPECT_FALSE(eng.e.isTweening(a.get()));
    eng.frames(10);
    // What was neither targeted, keyed nor killed by handle survives. Both are due in the same
    // advance and run in the order they were made.
    EXPECT_EQ(log, "bkept");

    log.clear();
    eng.e.to(a, 0.1, TweenVars().prop("x", 5).onComplete([&] { log += "a"; }));
    eng.e.delayedCall(0.1, [&] { log += "call"; });
    // The shell's own (a gate, a window opening) outlive a global stop, as they do a pause.
    eng.e.to(b, 0.1, TweenVars().prop("x", 7).onComplete([&] { log += "gate"; }))->setIgnoresPauseAll();
    eng.e.delayedCall(0.1, [&] { log += "window"; })->setIgnoresPauseAll();
    // Stops ordinary tweens and delayed calls but spares the two marked above, which still
    // complete below. clear, tested further down, spares nothing.
    eng.e.killAll();
    eng.frames(10);
    EXPECT_EQ(log, "gatewindow");
    EXPECT_EQ(eng.e.size(), 0u);

    log.clear();
    eng.e.to(b, 0.1, TweenVars().prop("x", 1).onComplete([&] { log += "gate"; }))->setIgnoresPauseAll();
    eng.e.clear();  // the engine going away takes everything
    eng.frames(10);
    EXPECT_EQ(log, "");
}

TEST(TweenEngine, pause_all_freezes_what_exists_and_resume_all_restores_it) {
    Engine eng;
    auto paused = std::make_shared<float>(0.0f);
    auto later = std::make_shared<float>(0.0f);
    bool callFired = false;
    eng.e.to(paused, 1.0, TweenVars().prop(paused.get(), 100).ease(Ease::linear));
    eng.e.delayedCall(0.7, [&] { callFired = true; });
    eng.frames(30);
    PauseToken token = eng.e.pauseAll();
    // The token covers the tween and the delayed call that existed at this moment. A tween made
    // afterwards is not part of it and runs on.
    EXPECT_EQ(token.size(), 2u);
    // The pause window's own tween runs.
    eng.e.to(later, 0.5, TweenVars().prop(later.get(), 10));
    eng.frames(60);
    EXPECT_NEAR(*paused, 50.0f, 0.01f);
    // The call was due at frame 42. It has seen only 30 frames, although 90 have gone by on the
    // engine.
    EXPECT_FALSE(callFired);
    EXPECT_EQ(*later, 10.0f);

    // Nested pauses need both resumes.
    PauseToken second = eng.e.pauseAll();
    eng.e.resumeAll(token);
    // The first token is given back, but the second pause still holds the tween, so the value
    // stays at 50.
    eng.frames(10);
    EXPECT_NEAR(*paused, 50.0f, 0.01f);
    eng.e.resumeAll(second);
    eng.e.resumeAll(second);  // twice is harmless
    // With both pauses lifted, time continues at frame 30. Fifteen more give 45 of 60, a value of
    // 75, and pass frame 42, where the call fires.
    eng.frames(15);
    EXPECT_NEAR(*paused, 75.0f, 0.01f);
    EXPECT_TRUE(callFired);
}

TEST(TweenEngine, callbacks_never_run_synchronously_and_tweens_made_in_them_start_next_frame) {
    Engine eng;
    std::vector<int> log;
    auto v = std::make_shared<float>(0.0f);
    eng.e.delayedCall(0, [&] {
        log.push_back(eng.frame);
        // Made inside a callback: counts from the next advance.
        eng.e.to(v, 2 * kStep, TweenVars().prop(v.get(), 1).onComplete([&] { log.push_back(eng.frame); }));
        eng.e.delayedCall(0, [&] { log.push_back(eng.frame); });
    });
    EXPECT_TRUE(log.empty());
    eng.frames(5);
    // The outer call runs in the advance numbered 0. The inner call, with no delay, waits for
    // advance 1, and the tween of two steps counts advances 1 and 2, so it logs last although it
    // was made first.
    EXPECT_EQ(log, (std::vector<int>{0, 1, 2}));
}

TEST(TweenEngine, completions_of_one_advance_run_in_due_order_after_the_updates) {
    TweenEngine e;
    std::string log;
    auto v = std::make_shared<float>(0.0f);
    e.to(v, 0.5, TweenVars().prop(v.get(), 1).onComplete([&] { log += "tween@" + std::to_string(*v) + " "; }));
    e.delayedCall(0.2, [&] { log += "early "; });
    e.delayedCall(0.5, [&] { log += "same "; });
    // A single long advance makes everything due at once. The call for 0.2 comes before the tween
    // made ahead of it, and the two due at 0.5 keep the order of their making. The tween's
    // callback already reads the final value.
    e.advance(1.0);
    EXPECT_EQ(log, "early tween@1.000000 same ");
}

TEST(TweenEngine, tweens_hold_their_targets_and_drop_disposed_ones) {
    Engine eng;
    auto q = Quad::create(1, 1);
    std::weak_ptr<Quad> weak = q;
    bool completed = false;
    eng.e.to(q, 0.5, TweenVars().prop("x", 10));
    // From here the engine holds the only reference, so the target's life shows how long the tween
    // keeps it.
    q.reset();
    eng.frames(10);
    EXPECT_FALSE(weak.expired()) << "held while it runs";
    eng.frames(30);
    EXPECT_TRUE(weak.expired()) << "let go once done";

    auto d = Quad::create(1, 1);
    eng.e.to(d, 0.5, TweenVars().prop("x", 10).onComplete([&] { completed = true; }));
    eng.frames(5);
    // Disposing ends the tween without its completion and without a further change to x. The local
    // pointer keeps the object around so x can still be read.
    d->dispose();
    const float where = d->x();
    eng.frames(60);
    EXPECT_FALSE(completed);
    EXPECT_EQ(d->x(), where);
    EXPECT_EQ(eng.e.size(), 0u);
}

TEST(TweenEngine, repeat_with_yoyo_and_from) {
    Engine eng;
    auto v = std::make_shared<float>(0.0f);
    int done = 0;
    // One repeat means two passes of 30 frames, the second running backwards. The value returns to
    // 0, and the completion comes once, after both passes.
    eng.e.to(v, 0.5, TweenVars().prop(v.get(), 10).ease(Ease::linear).repeat(1).yoyo().onComplete([&] { ++done; }));
    eng.frames(30);
    EXPECT_NEAR(*v, 10.0f, 0.01f);
    eng.frames(15);
    EXPECT_NEAR(*v, 5.0f, 0.01f);
    eng.frames(15);
    EXPECT_EQ(*v, 0.0f);
    EXPECT_EQ(done, 1);

    auto q = Quad::create(1, 1);
    q->setAlpha(0.8f);
    // The given value is the start, and the current alpha of 0.8 becomes the end; half-way it is
    // 0.4.
    eng.e.from(q, 0.5, TweenVars().prop("alpha", 0).ease(Ease::linear));
    eng.frames(15);
    EXPECT_NEAR(q->alpha(), 0.4f, 0.01f);
    eng.frames(15);
    EXPECT_FLOAT_EQ(q->alpha(), 0.8f);
}

TEST(TweenEngine, bezier_and_circle_paths) {
    Engine eng;
    auto q = Quad::create(1, 1);
    std::vector<Point> seen;
    // The path starts at the quad's own position (0, 0). With a linear ease, half the time reaches
    // the first of the two points exactly.
    eng.e.to(q, 1.0, TweenVars().bezierThrough({{100, 0}, {100, 100}}).ease(Ease::linear).onUpdate([&] {
        seen.push_back({q->x(), q->y()});
    }));
    eng.frames(30);
    EXPECT_NEAR(q->x(), 100, 0.01f) << "passes through the middle point";
    EXPECT_NEAR(q->y(), 0, 0.01f);
    eng.frames(30);
    // The update callback also runs in the final frame and sees the exact end point.
    EXPECT_EQ(seen.back(), (Point{100, 100}));

    Point p;
    const float pi = std::numbers::pi_v<float>;
    // There is no target object here: the position is read and written through the two functions.
    // The sweep of 4 pi over 180 frames is two full turns around (50, 50), with radii of 20 across
    // and 10 down.
    eng.e.tween(3.0, TweenVars()
                         .circle({50, 50}, 20, 10, pi / 2, pi / 2 + 4 * pi)
                         .ease(Ease::linear)
                         .point([&] { return p; }, [&](Point np) { p = np; }));
    eng.frames(45);  // a quarter of two turns: half a turn past the start
    EXPECT_NEAR(p.x, 50, 0.01f);
    // After 45 frames the angle is pi / 2 + pi. Its sine is -1, so y = 50 - 10 = 40 while x is
    // back at the centre. The full sweep ends at sine 1, giving 60.
    EXPECT_NEAR(p.y, 40, 0.01f);
    eng.frames(135);
    EXPECT_NEAR(p.x, 50, 0.01f);
    EXPECT_NEAR(p.y, 60, 0.01f);
}

TEST(TweenEngine, timeline_plays_in_sequence_and_restarts_from_its_start_values) {
    Engine eng;
    auto q = Quad::create(1, 1);
    int ended = 0;
    std::string calls;
    auto blink = eng.e.timeline();
    blink->append(q, 0.4, TweenVars().prop("alpha", 0).ease(Ease::linear))
        .appendCall([&] { calls += "mid "; })
        .append(q, 0.4, TweenVars().prop("alpha", 1).ease(Ease::linear))
        .onComplete([&] { ++ended; });
    // The two tweens add up to 0.8 seconds; the call between them takes no time.
    EXPECT_NEAR(blink->duration(), 0.8, 1e-9);
    eng.frames(12);
    EXPECT_NEAR(q->alpha(), 0.5f, 0.01f);
    // Now at 36 frames or 0.6 seconds, half-way through the second tween. Alpha is 0.5 again, this
    // time on the way up.
    eng.frames(24);
    EXPECT_NEAR(q->alpha(), 0.5f, 0.01f);
    eng.frames(20);
    EXPECT_FLOAT_EQ(q->alpha(), 1.0f);
    EXPECT_EQ(ended, 1);

    eng.frames(30);  // stays ended
    blink->restart();
    EXPECT_FLOAT_EQ(q->alpha(), 1.0f);
    eng.frames(24);
    EXPECT_FLOAT_EQ(q->alpha(), 0.0f);
    eng.frames(30);
    EXPECT_EQ(ended, 2);
    // The appended call runs once in each pass, so restarting has to arm it again.
    EXPECT_EQ(calls, "mid mid ");

    // A restart half-way shows the start at once.
    blink->restart();
    eng.frames(12);
    // After 12 frames alpha stood at 0.5, and the restart writes the start value without waiting
    // for an advance.
    blink->restart();
    EXPECT_FLOAT_EQ(q->alpha(), 1.0f);
    // A killed timeline neither completes nor touches its target again, so both the count and the
    // alpha stay as they are.
    blink->kill();
    eng.frames(60);
    EXPECT_EQ(ended, 2);
    EXPECT_FLOAT_EQ(q->alpha(), 1.0f);
}

}  // namespace
}  // namespace rt
