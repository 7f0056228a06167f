/*
 * Drives a BarTimer by hand, frame by frame, and checks when it reports the end of the time, what
 * the bar shows and when the warning sounds. The timer keeps two times: timeLeft, which the bar
 * shows, and actualTimeLeft, which goes on running while relax mode holds the bar. Its behaviour
 * also depends on the shared game mode and profile, so each test starts from reset state set up as
 * an ordinary story level. Callbacks into the fixture count the time-ups and collect the sound
 * names.
 */
#include "game/managers/BarTimer.h"

#include "game/ConstClass.h"
#include "game/SaveFixture.h"
#include "runtime/core/Clock.h"

namespace game::test {
namespace {

class BarTimerTest : public ::testing::Test {
protected:
    void SetUp() override {
        resetGameState();
        // The tests treat arcadeMode as the story; with CLASSIC_MODE and no bonus play this is the
        // level type that relax mode holds.
        TGlobalClass::state().arcadeMode = true;
        TGlobalClass::state().HOGameMode = ConstClass::CLASSIC_MODE;
    }
    void TearDown() override { resetGameState(); }

    // Runs the owner's frame handler at 60 frames a second for the given game time.
    void run(BarTimer& timer, double seconds) {
        double end = m_clock.seconds() + seconds;
        // The small tolerance keeps rounding in the summed frame times from adding one frame more
        // than asked for.
        while (m_clock.seconds() < end - 1e-9) {
            double before = m_clock.seconds();
            m_clock.advance(1.0 / 60);
            timer.updateTimer(m_clock.seconds() - before);
        }
    }

    rt::VirtualClock m_clock;
    int m_timesUp = 0;
    std::vector<std::string> m_sounds;
    // The callbacks capture the fixture and not the timer, so returning the timer by value is
    // fine, but it must not outlive the test.
    BarTimer make(double total, double scale = 1) {
        BarTimer t(
            total, [this] { ++m_timesUp; }, scale);
        t.setSoundPlayer([this](const std::string& s) { m_sounds.push_back(s); });
        return t;
    }
};

TEST_F(BarTimerTest, time_up_runs_once_on_the_step_after_the_time_ran_out) {
    BarTimer timer = make(2);
    for (int i = 0; i < 8; ++i) timer.updateTimer(0.25);  // exact steps: the time is 0, not yet below
    EXPECT_EQ(m_timesUp, 0);
    EXPECT_DOUBLE_EQ(timer.timeLeft, 0);
    // fillTop() runs from 0 for a full bar to TIMER_HEIGHT for an empty one.
    EXPECT_DOUBLE_EQ(timer.fillTop(), BarTimer::TIMER_HEIGHT);
    timer.updateTimer(0.25);  // takes the real time below 0
    EXPECT_EQ(m_timesUp, 0);
    EXPECT_FALSE(timer.timesUp);
    timer.updateTimer(0.25);  // finds it below 0
    EXPECT_EQ(m_timesUp, 1);
    EXPECT_TRUE(timer.timesUp);
    run(timer, 5);
    EXPECT_EQ(m_timesUp, 1);

    // timesUp is the latch that keeps the callback from repeating; the reset clears it and refills
    // the bar.
    timer.resetTimer();
    EXPECT_FALSE(timer.timesUp);
    EXPECT_DOUBLE_EQ(timer.fillTop(), 0);
    run(timer, 3);
    EXPECT_EQ(m_timesUp, 2);  // once per start of the time
}

TEST_F(BarTimerTest, time_scale_freeze_and_pause) {
    BarTimer fast = make(100, 2);
    run(fast, 50);
    EXPECT_NEAR(fast.timeLeft, 0, 1e-6);

    BarTimer frozen = make(100, 2);
    // Freezing sets the scale to 0.5 whatever it was before, so 100 s take 50 from the bar.
    frozen.setFreezed(true);
    EXPECT_DOUBLE_EQ(frozen.timeScale, 0.5);
    run(frozen, 100);
    EXPECT_NEAR(frozen.timeLeft, 50, 1e-6);
    EXPECT_NEAR(frozen.fillTop(), BarTimer::TIMER_HEIGHT / 2, 1e-6);
    frozen.setFreezed(false);
    EXPECT_DOUBLE_EQ(frozen.timeScale, 1);  // not back to 2

    BarTimer held = make(10);
    // The two flags are set one after the other, so each alone must stop 20 s of frames on a 10 s
    // timer.
    held.paused = true;
    run(held, 20);
    held.paused = false;
    held.disabled = true;
    run(held, 20);
    EXPECT_DOUBLE_EQ(held.timeLeft, 10);
    EXPECT_EQ(m_timesUp, 0);
}

TEST_F(BarTimerTest, relax_mode_holds_the_bar_of_an_ordinary_story_level) {
    TPlayerData::state().relaxMode = true;
    BarTimer timer = make(10);
    // Two seconds too long: the real time ends and timesUp is set, yet the callback is held back
    // and the bar stays at 10.
    run(timer, 12);
    EXPECT_DOUBLE_EQ(timer.timeLeft, 10);
    EXPECT_TRUE(timer.timesUp);
    EXPECT_EQ(m_timesUp, 0);

    TPlayerData::state().relaxMode = false;
    timer.switchRelaxModeEffect();
    EXPECT_LT(timer.timeLeft, 0);  // the bar jumps to the real time
    // With relax mode off, the next step runs the callback that was held back.
    timer.updateTimer(1.0 / 60);
    EXPECT_EQ(m_timesUp, 1);
}

TEST_F(BarTimerTest, reset_in_a_story_level_keeps_the_real_time_running) {
    BarTimer timer = make(10);
    run(timer, 4);
    timer.resetTimer();
    EXPECT_DOUBLE_EQ(timer.timeLeft, 10);
    EXPECT_NEAR(timer.actualTimeLeft, 6, 1e-6);

    TPlayerData::state().relaxMode = true;
    timer.switchRelaxModeEffect();  // relax on: the bar shows full
    EXPECT_DOUBLE_EQ(timer.timeLeft, 10);

    TGlobalClass::state().arcadeMode = false;  // outside the story the real time resets too
    timer.resetTimer();
    EXPECT_DOUBLE_EQ(timer.actualTimeLeft, 10);
}

TEST_F(BarTimerTest, relax_mode_does_not_hold_express_bonus_or_non_story_plays) {
    TPlayerData::state().relaxMode = true;
    for (int which = 0; which < 3; ++which) {
        // Clears the mode and the bonus hook of the previous pass; relaxMode lives in the profile
        // and survives this.
        TGlobalClass::reset();
        TGlobalClass::state().arcadeMode = which != 2;
        TGlobalClass::state().HOGameMode = which == 0 ? ConstClass::EXPRESS_MODE : ConstClass::CLASSIC_MODE;
        if (which == 1) TGlobalClass::state().bonusPlay = [] { return true; };
        m_timesUp = 0;
        BarTimer timer = make(1);
        run(timer, 1.1);
        EXPECT_EQ(m_timesUp, 1) << which;
        // Outside express and bonus plays the bar itself stays full.
        EXPECT_EQ(timer.timeLeft == 1, which == 2) << which;
    }
}

TEST_F(BarTimerTest, warning_sounds_once_near_the_end_of_express_plays_only) {
    TGlobalClass::state().HOGameMode = ConstClass::EXPRESS_MODE;
    BarTimer express = make(6);
    // Leaves 3.6 s, still too early for the warning, which comes before 3.4 s are left.
    run(express, 2.4);
    EXPECT_TRUE(m_sounds.empty());
    run(express, 0.2);  // 3.4 s left
    EXPECT_EQ(m_sounds, std::vector<std::string>{"HOG_time"});
    run(express, 3);
    EXPECT_EQ(m_sounds.size(), 1u);
    // A reset arms the warning again: 3 s later the time is once more inside the warning range.
    express.resetTimer();
    run(express, 3);
    EXPECT_EQ(m_sounds.size(), 2u);

    m_sounds.clear();
    TGlobalClass::state().HOGameMode = ConstClass::CLASSIC_MODE;
    BarTimer ordinary = make(6);
    run(ordinary, 7);
    EXPECT_TRUE(m_sounds.empty());
}

}  // namespace
}  // namespace game::test
