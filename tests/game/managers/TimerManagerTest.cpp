/*
 * Drives the level's timer bar frame by frame on a virtual clock and checks what it draws, plays
 * and calls. The fixture sets the global mode flags, installs a recording sound and builds an
 * atlas. A timer from make() bumps m_timesUp when its time-up callback runs, and run() feeds it
 * steps of 1/60 s. The drawn state is read from the clip rectangle of the fill, whose top edge
 * goes from 0 at full time to 328 at none.
 */
#include "game/managers/TimerManager.h"

#include "game/ConstClass.h"
#include "game/GameUiFixture.h"
#include "game/SaveFixture.h"
#include "runtime/core/Clock.h"
#include "runtime/display/Image.h"
#include "runtime/render/TextureAtlas.h"

namespace game::test {
namespace {

// A story level of the classic mode with the sound facade recording, and the bar's atlas.
class TimerManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        resetGameState();
        TGlobalClass::state().arcadeMode = true;
        TGlobalClass::state().HOGameMode = ConstClass::CLASSIC_MODE;
        auto sound = std::make_unique<gametest::RecordingSound>();
        // The pointer is taken before the move hands ownership to the global, so it is good only
        // while that sound stays installed.
        m_sound = sound.get();
        Global::getInstance()._soundAsset = std::move(sound);
        m_atlas =
            rt::TextureAtlas::create(gametest::blankTexture(256, 512, "ui"), std::vector<rt::TextureAtlas::Region>{});
        // The fill's height of 328 is the full scale that the expected top edges below are worked
        // out from.
        m_atlas->addRegion("timer_fill", {0, 0, 40, 328});
        m_atlas->addRegion("timer_glass", {40, 0, 52, 336});
        m_atlas->addRegion("lion_head", {92, 0, 72, 60});
        m_atlas->addRegion("timer_freeze", {164, 0, 76, 370});
    }
    void TearDown() override { resetGameState(); }

    // The callback captures the fixture, so a timer must not be stepped after its test has ended.
    TimerManagerPtr make(double total, double scale = 1) {
        return TimerManager::create(
            total, m_atlas, [this] { ++m_timesUp; }, scale);
    }
    // The owner's frame handler at 60 frames a second on the virtual clock.
    void run(TimerManager& timer, double seconds) {
        const double end = m_clock.seconds() + seconds;
        // The tolerance keeps rounding in the summed steps from adding one frame too many.
        while (m_clock.seconds() < end - 1e-9) {
            const double before = m_clock.seconds();
            m_clock.advance(1.0 / 60);
            timer.updateTimer(m_clock.seconds() - before);
        }
    }
    static float fillTop(const TimerManager& t) { return t.fillClip()->clipRect()->y; }
    int warnings() const { return m_sound->count("HOG_time"); }

    gametest::RecordingSound* m_sound = nullptr;
    rt::VirtualClock m_clock;
    std::shared_ptr<rt::TextureAtlas> m_atlas;
    int m_timesUp = 0;
};

TEST_F(TimerManagerTest, parts_stack_from_the_fill_up_and_take_no_touch) {
    auto timer = make(60);
    ASSERT_EQ(timer->numChildren(), 4);
    EXPECT_EQ(timer->childAt(0), timer->fillClip());
    EXPECT_EQ(timer->fillClip()->x(), 82);
    EXPECT_EQ(timer->fillClip()->y(), 105);
    struct Part {
        const char* name;
        float x, y;
    };
    const Part parts[] = {{"timer_glass", 76.5f, 102}, {"lion_head", 66.5f, 72}, {"timer_freeze", 64, 72}};
    // Child 0 is the fill, checked above, so child i pairs with parts[i - 1].
    for (int i = 1; i < 4; ++i) {
        const auto& child = *timer->childAt(i);
        EXPECT_EQ(child.name(), parts[i - 1].name);
        EXPECT_EQ(child.textureName(), parts[i - 1].name);
        EXPECT_FLOAT_EQ(child.x(), parts[i - 1].x);
        EXPECT_FLOAT_EQ(child.y(), parts[i - 1].y);
        EXPECT_FALSE(child.touchable());
    }
    EXPECT_FALSE(timer->frost()->visible());
    EXPECT_FLOAT_EQ(timer->frost()->alpha(), 0.7f);
    EXPECT_EQ(*timer->fillClip()->clipRect(), (rt::Rect{0, 0, 40, 328}));
    // The point lies inside the fill, which spans x 82 to 122 and y 105 to 433, and still hits
    // nothing.
    EXPECT_EQ(timer->hitTest({100, 200}), nullptr);
}

TEST_F(TimerManagerTest, a_missing_texture_draws_nothing_and_the_bar_still_runs) {
    m_atlas = nullptr;
    std::vector<std::string> lines;
    auto previous = rt::Log::setSink([&](rt::LogLevel, std::string_view m) { lines.emplace_back(m); });
    auto timer = make(10);
    // The sink writes to a local vector and is put back as soon as the timer is built, so the four
    // lines, one for each texture, come from creation alone.
    rt::Log::setSink(previous);
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_NE(lines[0].find("timer_fill"), std::string::npos);
    run(*timer, 5);
    EXPECT_NEAR(timer->timer().timeLeft, 5, 1e-9);
    // Half of the 10 s is gone: 328 - 328 x 5 / 10 = 164.
    EXPECT_FLOAT_EQ(fillTop(*timer), 164);
}

// The fill's top edge after unpaused play: 328 - 328 x timeLeft / totalTime.
struct FillCase {
    double scale;
    bool frozen;
    double seconds;
    float top;
};

TEST_F(TimerManagerTest, the_fill_sinks_with_the_scaled_time) {
    // At scale 2, 25 s use up 50 of the 100, which puts the top at 164. Frozen, the same timer
    // needs 100 s for those 50, a speed of 0.5.
    const FillCase cases[] = {
        {1, false, 25, 82}, {2, false, 25, 164}, {2, false, 50, 328}, {2, true, 100, 164}, {2, true, 200, 328},
    };
    for (const FillCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "scale " << c.scale << " frozen " << c.frozen << " after " << c.seconds);
        auto timer = make(100, c.scale);
        if (c.frozen) timer->setFreezed(true);
        EXPECT_EQ(timer->frost()->visible(), c.frozen);
        run(*timer, c.seconds);
        EXPECT_NEAR(fillTop(*timer), c.top, 0.01);
    }
}

TEST_F(TimerManagerTest, clearing_the_frost_leaves_speed_one) {
    auto timer = make(100, 2);
    timer->setFreezed(true);
    timer->setFreezed(false);
    EXPECT_FALSE(timer->frost()->visible());
    // The scale of 2 given at creation does not come back when the frost goes.
    EXPECT_EQ(timer->timer().timeScale, 1);
}

TEST_F(TimerManagerTest, time_up_runs_once_per_start_of_the_time) {
    TGlobalClass::state().arcadeMode = false;  // an extras play: a reset refills the real time too
    auto timer = make(3);
    run(*timer, 3 + 1.0 / 60);  // the step that takes the real time below 0 does not call
    EXPECT_EQ(m_timesUp, 0);
    run(*timer, 1.0 / 60);
    EXPECT_EQ(m_timesUp, 1);
    EXPECT_FLOAT_EQ(fillTop(*timer), 328);
    run(*timer, 10);
    EXPECT_EQ(m_timesUp, 1);

    // A reset redraws with the next step that counts: not while the owner holds the timer.
    timer->resetTimer();
    timer->timer().paused = true;
    run(*timer, 1);
    EXPECT_FLOAT_EQ(fillTop(*timer), 328);
    timer->timer().paused = false;
    run(*timer, 1.0 / 60);
    // One step of 1/60 s out of 3 s moves the top by 328 / 180, about 1.82.
    EXPECT_NEAR(fillTop(*timer), 328.0 / 3 / 60, 1e-3);
    // The reset armed the callback again, so running out a second time makes the second call.
    run(*timer, 4);
    EXPECT_EQ(m_timesUp, 2);
}

TEST_F(TimerManagerTest, relax_mode_holds_the_bar_of_a_story_level) {
    TPlayerData::state().relaxMode = true;
    auto timer = make(5);
    run(*timer, 10);
    EXPECT_FLOAT_EQ(fillTop(*timer), 0);
    // The real time runs out behind the held bar; only the drawing and the callback are kept back.
    EXPECT_TRUE(timer->timer().timesUp);
    EXPECT_EQ(m_timesUp, 0);

    TPlayerData::state().relaxMode = false;
    timer->switchRelaxModeEffect();  // the bar jumps to the real time
    EXPECT_FLOAT_EQ(fillTop(*timer), 328);
    // The time ended during relax mode, and one step after leaving it the callback that was held
    // back has run.
    run(*timer, 1.0 / 60);
    EXPECT_EQ(m_timesUp, 1);
}

TEST_F(TimerManagerTest, the_warning_plays_once_in_express_and_never_in_a_story_level) {
    auto story = make(5);
    run(*story, 6);
    EXPECT_EQ(warnings(), 0);

    TGlobalClass::state().HOGameMode = ConstClass::EXPRESS_MODE;
    auto express = make(5);
    // One frame short of 1.5 s leaves just over 3.5 s of the 5, so the warning is not due yet.
    run(*express, 1.5 - 1.0 / 60);
    EXPECT_EQ(warnings(), 0);
    // Two frames rather than one, so that the 3.5 s mark is passed and not merely met.
    run(*express, 2.0 / 60);  // 3.5 s left
    EXPECT_EQ(warnings(), 1);
    run(*express, 5);
    EXPECT_EQ(warnings(), 1);
    // The reset arms the warning again, and 2 s are enough to pass the mark that lies 1.5 s after
    // a start.
    express->resetTimer();
    run(*express, 2);
    EXPECT_EQ(warnings(), 2);
}

TEST_F(TimerManagerTest, a_disposed_timer_calls_nothing) {
    auto timer = make(1);
    timer->dispose();
    // The owner may go on stepping a disposed timer: 5 s is well past its total of 1 s, yet no
    // call comes.
    run(*timer, 5);
    EXPECT_EQ(m_timesUp, 0);
}

}  // namespace
}  // namespace game::test
