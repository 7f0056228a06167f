#include "game/minigames/SpinningWheelRules.h"

#include "game/Achievement.h"
#include "game/PlayerProfiles.h"
#include "game/QuestID.h"
#include "game/SaveFixture.h"

#include <gtest/gtest.h>

namespace game::test {
namespace {

using Rules = SpinningWheelRules;

struct Outcome {
    int maxSpeedFrame = -1;  // the frame (1-based) on which Stop became live
    int stopFrame = -1;      // the frame on which the run ended
    int slot = -1;
};

// A run at a steady frame time: Stop pressed `stopAfter` frames after full speed.
Outcome simulate(double dt, int stopAfter) {
    Rules::Run run;
    Outcome o;
    for (int frame = 1; frame < 5000; ++frame) {
        if (o.maxSpeedFrame > 0 && frame == o.maxSpeedFrame + stopAfter + 1) Rules::stop(run);
        const Rules::Frame f = Rules::frame(run, dt);
        if (f.reachedMax) o.maxSpeedFrame = frame;
        if (f.stopped) {
            o.stopFrame = frame;
            o.slot = run.currentLightIdx;
            break;
        }
    }
    return o;
}

TEST(SpinningWheelRules, the_light_stops_where_the_stop_frame_says_whatever_the_frame_time_jitter) {
    struct Case {
        double dt;
        int stopAfter;
    };
    const Case cases[] = {{1.0 / 60, 0}, {1.0 / 60, 1}, {1.0 / 60, 7}, {1.0 / 60, 100}, {1.0 / 30, 0}, {1.0 / 30, 5}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "dt " << c.dt << " stop after " << c.stopAfter);
        const Outcome o = simulate(c.dt, c.stopAfter);
        // Full speed takes 299 frames however long a frame is: the delay shrinks per frame.
        EXPECT_EQ(o.maxSpeedFrame, 299);
        ASSERT_GT(o.stopFrame, 0);
        // Slowing down takes 534 frames to a 2 s delay, then up to 2 s to the last step.
        EXPECT_GE(o.stopFrame - o.maxSpeedFrame - c.stopAfter, 534);
        EXPECT_LE(o.stopFrame - o.maxSpeedFrame - c.stopAfter, 534 + static_cast<int>(2 / c.dt) + 1);
        for (double jitter : {-1e-6, 1e-6}) {
            const Outcome j = simulate(c.dt + jitter, c.stopAfter);
            EXPECT_EQ(j.stopFrame, o.stopFrame) << jitter;
            EXPECT_EQ(j.slot, o.slot) << jitter;
        }
    }
    // One frame later on Stop moves the light on by one slot (one step per frame at full speed).
    const Outcome a = simulate(1.0 / 60, 10), b = simulate(1.0 / 60, 11);
    EXPECT_EQ((a.slot + 1) % Rules::kSlots, b.slot);
}

TEST(SpinningWheelRules, one_step_per_frame_and_the_fade_floor) {
    Rules::Run run;
    run.delay = run.timer = 0.001;
    // A long frame still takes one step.
    const Rules::Frame f = Rules::frame(run, 0.5);
    EXPECT_TRUE(f.stepped);
    EXPECT_EQ(run.currentLightIdx, 1);
    // dt / 14 / delay, at least 0.04.
    Rules::Run slow;
    slow.delay = 1.5;
    EXPECT_DOUBLE_EQ(Rules::frame(slow, 1.0 / 60).fade, 0.04);
    Rules::Run fast;
    fast.delay = 0.01;
    EXPECT_DOUBLE_EQ(Rules::frame(fast, 1.0 / 60).fade, 1.0 / 60 / 14 / 0.01);
}

TEST(SpinningWheelRules, slot_values_by_tier_and_level) {
    struct Case {
        int tier, level;
        std::array<int, Rules::kSlots> values;
    };
    const Case cases[] = {
        {0, 12, {2000, 5, 50, 50, 50, 170, 5, 10, 0, 340, 1000, 50, 5, 50, 50, 5, 10, 0}},
        {1, 1, {2200, 5, 55, 55, 55, 60, 5, 11, 0, 120, 1100, 55, 5, 55, 55, 5, 11, 0}},
        {3, 1, {2600, 6, 65, 65, 65, 60, 6, 13, 0, 120, 1300, 65, 6, 65, 65, 6, 13, 0}},
        {8, 50, {3600, 9, 90, 90, 90, 550, 9, 18, 0, 1100, 1800, 90, 9, 90, 90, 9, 18, 0}},
    };
    for (const Case& c : cases) EXPECT_EQ(Rules::values(c.tier, c.level), c.values) << c.tier << " " << c.level;
    EXPECT_EQ(Rules::legend(cases[0].values),
              "Jackpot 2000 Coins!\n340 Exp\n5 Magnifier\n50 Woods\n50 Nails\n50 Bricks\n10 Energy\n1000 Coins\n170 "
              "Exp\nZonk");
}

class SpinningWheelCredit : public SaveFixture {
protected:
    void SetUp() override {
        SaveFixture::SetUp();
        start();
        ASSERT_EQ(PlayerProfiles::create("Ann"), PlayerProfiles::CreateResult::Created);
    }
};

TEST_F(SpinningWheelCredit, each_kind_goes_where_it_belongs) {
    const auto v = Rules::values(0, 12);
    auto& p = TPlayerData::state();
    p.currentAmulet.assign(TPlayerData::kAmulets, 0);
    for (int slot = 0; slot < Rules::kSlots; ++slot) Rules::credit(slot, v);
    EXPECT_EQ(p.totalCoins, 3000);
    EXPECT_EQ(TGlobalClass::countAt(p.achievementCounter, Achievement::BANKER), 3000);
    EXPECT_EQ(TGlobalClass::countAt(p.questCount, QuestID::MONEY_EARNED), 3000);
    EXPECT_EQ(p.currentAmulet[2], 20);
    EXPECT_EQ(p.totalLumber, 100);
    EXPECT_EQ(p.totalBrick, 100);
    EXPECT_EQ(p.totalNail, 100);
    EXPECT_EQ(p.accumulatedExp, 510);
    EXPECT_EQ(p.accumulatedEnergy, 20);
}

}  // namespace
}  // namespace game::test
