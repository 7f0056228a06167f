/*
 * Drives interval timers by advancing a clock by hand, so that ticks, stopping, restarting and
 * destruction inside a callback can be checked without real time passing.
 */
#include "runtime/tween/IntervalTimer.h"

#include "runtime/tween/TimerClock.h"

#include <gtest/gtest.h>

#include <memory>

namespace rt {
namespace {

TEST(IntervalTimer, ticks_once_a_second_of_the_clock_and_stops) {
    TimerClock clock;
    IntervalTimer timer(clock, 1.0);
    int ticks = 0;
    timer.onTick = [&] { ++ticks; };
    auto frames = [&](int n) {
        for (int i = 0; i < n; ++i) clock.advance(1.0 / 60.0);
    };
    frames(120);
    EXPECT_EQ(ticks, 0) << "not started";
    timer.start();
    frames(59);
    EXPECT_EQ(ticks, 0);
    frames(1);
    EXPECT_EQ(ticks, 1);
    frames(120);
    EXPECT_EQ(timer.ticks(), 3);
    timer.stop();
    frames(120);
    EXPECT_EQ(ticks, 3);
    // Half a second is not enough for a tick here, as starting again begins a whole new interval.
    timer.start();  // a fresh interval
    frames(30);
    EXPECT_EQ(ticks, 3);
    timer.reset();
    EXPECT_EQ(timer.ticks(), 0);
    EXPECT_FALSE(timer.running());
}

TEST(IntervalTimer, a_tick_may_stop_itself_or_destroy_another_timer) {
    TimerClock clock;
    IntervalTimer first(clock, 0.5);
    auto second = std::make_unique<IntervalTimer>(clock, 0.5);
    int secondTicks = 0;
    first.onTick = [&] {
        first.stop();
        second.reset();
    };
    second->onTick = [&] { ++secondTicks; };
    first.start();
    second->start();
    // One advance spans four intervals of 0.5. The first tick stops its own timer and destroys the
    // second, whose tick was due at the same moment and must not run.
    clock.advance(2.0);
    EXPECT_EQ(first.ticks(), 1) << "stopping inside a tick ends the catch-up";
    EXPECT_EQ(secondTicks, 0);
    EXPECT_EQ(clock.size(), 0u);
}

}  // namespace
}  // namespace rt
