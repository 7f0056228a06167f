#include "game/base/ScreenTransition.h"

#include "game/base/ResetAllState.h"
#include "game/base/ScreenBase.h"
#include "game/base/gameEngine.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using game::ScreenTransition;
using Phase = ScreenTransition::Phase;

// A screen that records its visits and is ready when `readyAtStart` says so.
class Probe : public game::ScreenBase {
public:
    Probe(int id, std::vector<std::string>& log)
        : ScreenBase(game::ScreenId{id}, "Probe" + std::to_string(id)), m_log(log) {}
    void onStart() override {
        m_log.push_back("start " + className());
        ready = readyAtStart;
    }
    void onKill() override { m_log.push_back("kill " + className()); }
    bool loadsFiles() const override { return false; }
    bool readyAtStart = true;

private:
    std::vector<std::string>& m_log;
};

class ScreenTransitionTest : public testing::Test {
protected:
    void SetUp() override {
        game::resetAllState();
        a.Start();
        log.clear();
    }
    void TearDown() override { game::resetAllState(); }
    game::ScreenBase* current() const { return game::gameEngine::getInstance()._currentScreen; }

    std::vector<std::string> log;
    Probe a{1, log}, b{4, log};
    ScreenTransition t;
};

// Shut gates at 10 tenths, down to -1 with the swap, up to 11 and open; the volumes follow.
TEST_F(ScreenTransitionTest, counts_the_tenths_down_swaps_the_screens_and_counts_them_up) {
    ASSERT_TRUE(t.request(&b, {0.5, 1.0}, false, false));
    EXPECT_EQ(t.phase(false), Phase::Closing);
    EXPECT_EQ(game::gameEngine::getInstance()._nextScreen, &b);
    t.gatesShut();
    EXPECT_EQ(t.phase(true), Phase::FadeOut);
    EXPECT_EQ(t.tenths(), 10);
    EXPECT_DOUBLE_EQ(t.volumesNow().music, 0.5);

    std::vector<int> tenths;
    int frames = 0, openedAt = -1;
    while (frames < 40) {
        const ScreenTransition::Frame f = t.step(false);
        ++frames;
        tenths.push_back(t.tenths());
        EXPECT_FALSE(f.tapLine);
        if (f.open) {
            openedAt = frames;
            EXPECT_FALSE(t.open());  // moves open: the change did not ask to skip
            break;
        }
    }
    // 10 steps down to 0, the eleventh swaps at -1, then twelve up to 11.
    EXPECT_EQ(tenths[9], 0);
    EXPECT_EQ(tenths[10], -1);
    EXPECT_EQ(openedAt, 23);
    EXPECT_EQ(tenths.back(), 11);
    EXPECT_EQ(current(), &b);
    EXPECT_EQ(log, (std::vector<std::string>{"kill Probe1", "start Probe4"}));
    EXPECT_FALSE(t.fading());
    EXPECT_EQ(t.phase(false), Phase::Idle);
}

// Refused while fading; a not-ready screen holds the change in its loading; a tip turns the
// fade in into the tap wait; skipOpen snaps the gates once.
TEST_F(ScreenTransitionTest, holds_for_a_loading_screen_and_waits_for_a_tap_under_a_tip) {
    b.readyAtStart = false;
    EXPECT_FALSE(t.request(nullptr, {}, false, false));
    ASSERT_TRUE(t.request(&b, {}, true, false));
    t.gatesShut();
    EXPECT_FALSE(t.request(&a, {}, false, false));
    for (int i = 0; i < 11; ++i) t.step(false);
    EXPECT_EQ(current(), &b);
    EXPECT_EQ(t.phase(true), Phase::Loading);
    for (int i = 0; i < 50; ++i) EXPECT_FALSE(t.step(false).open);
    EXPECT_EQ(t.tenths(), -1);

    b.ready = true;
    EXPECT_EQ(t.phase(true), Phase::FadeIn);
    t.step(false);
    EXPECT_EQ(t.tenths(), 0);
    const ScreenTransition::Frame f = t.step(true);
    EXPECT_TRUE(f.tapLine);
    EXPECT_FALSE(f.open);
    EXPECT_FALSE(t.fading());
    EXPECT_EQ(t.phase(true), Phase::TipWait);
    // The tap opens; the skip is used once.
    EXPECT_TRUE(t.open());
    EXPECT_FALSE(t.open());
}

// A screen that throws while it starts stays not ready and the change waits behind the gates.
TEST_F(ScreenTransitionTest, a_screen_that_cannot_start_stays_not_ready) {
    struct Broken : Probe {
        using Probe::Probe;
        void onStart() override { throw std::runtime_error("broken layout"); }
    } broken{5, log};
    ASSERT_TRUE(t.request(&broken, {}, false, false));
    t.gatesShut();
    for (int i = 0; i < 30; ++i) EXPECT_FALSE(t.step(false).open);
    EXPECT_EQ(current(), &broken);
    EXPECT_FALSE(broken.ready);
    EXPECT_EQ(t.phase(true), Phase::Loading);
}

}  // namespace
