/*
 * Checks how energy refills over time, first in the plain calculation catchUp() and then in the
 * widget that uses it. catchUp() turns the time since the last refill into whole points and keeps
 * the rest as progress of the step under way. The widget applies this when it is created and
 * afterwards counts down once a second, adding a point at the end of each step. The widget tests
 * move the stored local time, the tweens and the timers together.
 */
#include "game/managers/EnergyManager.h"

#include "game/base/cTextField.h"

#include "game/GameUiFixture.h"
#include "game/LanguageClass.h"
#include "game/TGlobalClass.h"
#include "game/TPlayerData.h"
#include "game/managers/CooldownManager.h"
#include "runtime/tween/TimerClock.h"

#include <gtest/gtest.h>

namespace {

using game::EnergyManager;
using game::TGlobalClass;
using game::TPlayerData;

// Milliseconds in one minute.
constexpr double kMin = 60000;

TEST(EnergyCatchUp, points_and_the_step_under_way) {
    struct Case {
        const char* name;
        double elapsed;            // ms since the last refill step began
        double step;               // minutes
        double drinkEndBeforeNow;  // ms; <= 0 means no drink inside the elapsed time
        long long drink, points;
        double lastBeforeNow;
        int timer;
    };
    const double now = 1.7e12;
    // For 10.5 min at 3 min a point: 3 points use 9 min, 1.5 min stay as progress, and 180 - 90 =
    // 90 s remain. At 2.4 min a point, 30 min give 12 points and leave 1.2 min, so 144 - 72 = 72 s
    // remain. A clock set back gives no points and starts a full step from now.
    const Case cases[] = {
        {"nothing elapsed", 0, 3, -1, 0, 0, 0, 180},
        {"partial step", 90000, 3, -1, 0, 0, 90000, 90},
        {"10 min 30 s", 10.5 * kMin, 3, -1, 0, 3, 1.5 * kMin, 90},
        {"several refills of a short step", 30 * kMin, 2.4, -1, 0, 12, 30 * kMin - 12 * 2.4 * kMin, 72},
        {"drink ended 10 min ago, 40 min elapsed", 40 * kMin, 3, 10 * kMin, 0, 13, 1 * kMin, 120},
        {"drink ended, 2 h elapsed", 120 * kMin, 3, 0.5 * kMin, 1, 40, 0, 180},
        {"clock set back", -5 * kMin, 3, -1, 0, 0, 0, 180},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const double last = now - c.elapsed;
        const double drinkEnd = c.drinkEndBeforeNow > 0 ? now - c.drinkEndBeforeNow : 0;
        const auto r = EnergyManager::catchUp(now, last, c.step, drinkEnd);
        EXPECT_EQ(r.drinkPoints, c.drink);
        EXPECT_EQ(r.points, c.points);
        // At 1.7e12 neighbouring doubles lie about 0.00024 apart, so the difference cannot be
        // compared more exactly than this.
        EXPECT_NEAR(now - r.lastRefill, c.lastBeforeNow, 1e-3);
        EXPECT_EQ(r.refillTimer, c.timer);
    }
}

class EnergyManagerTest : public gametest::GameUiFixture {
protected:
    void SetUp() override {
        GameUiFixture::SetUp();
        TGlobalClass::reset();
        TPlayerData::reset();
        game::LanguageClass::buildTable("Key,value\nrefill,Refill in\n");
        TGlobalClass::state().localTime = kNow;
        wm->windowAtlas->addRegion("energyBar", {0, 0, 200, 20});
        wm->windowAtlas->addRegion("glass", {0, 0, 210, 30});
        wm->windowAtlas->addRegion("energyIndicator", {0, 0, 50, 50});
    }
    void TearDown() override {
        // A test that stops before creating the widget leaves this pointer null.
        if (widget) widget->dispose();
        TGlobalClass::reset();
        TPlayerData::reset();
        game::LanguageClass::reset();
        GameUiFixture::TearDown();
    }
    // Seconds of the game: tweens and the one-second timers.
    void tick(int seconds) {
        // The clock moves before the timers run, so a timer callback sees the new second.
        for (int i = 0; i < seconds; ++i) {
            *TGlobalClass::state().localTime += 1000;
            engine.advance(1.0);
            display.timers().advance(1.0);
        }
    }
    static constexpr double kNow = 1.7e12;
    std::shared_ptr<EnergyManager> widget;
};

TEST_F(EnergyManagerTest, a_new_profile_catches_up_to_exactly_full) {
    auto& p = TPlayerData::state();
    p.energy = 3;
    // The default date lies so far back that the catch-up gives far more than the missing 97
    // points; the result must stop at 100, and a full bar hides its countdown.
    p.lastEnergyRefill = TPlayerData::defaultDate();
    widget = EnergyManager::create(wm->windowAtlas);
    EXPECT_EQ(p.energy, 100);
    tick(1);
    EXPECT_EQ(widget->infoText->text(), "100 / 100");
    EXPECT_FALSE(widget->countdownText->visible());
}

TEST_F(EnergyManagerTest, ten_and_a_half_minutes_give_three_points_and_the_countdown_ticks) {
    auto& p = TPlayerData::state();
    p.energy = 40;
    p.lastEnergyRefill = kNow - 10.5 * kMin;
    widget = EnergyManager::create(wm->windowAtlas);
    EXPECT_EQ(p.energy, 43);
    // The stored time moves forward by the three paid steps, 9 min, and not to now; otherwise the
    // 1.5 min of progress would be lost.
    EXPECT_DOUBLE_EQ(p.lastEnergyRefill, kNow - 1.5 * kMin);
    EXPECT_EQ(widget->refillTimer, 90);
    tick(1);
    EXPECT_EQ(widget->countdownText->text(), "Refill in 1m:29s");
    EXPECT_TRUE(widget->countdownText->visible());
    // The countdown stands at 89 s. After 89 ticks it shows 0m:0s, and the 90th adds the point and
    // begins a new step of 180 s, already one second in.
    tick(90);  // the tick after 0m:0s adds the point
    EXPECT_EQ(p.energy, 44);
    EXPECT_EQ(widget->countdownText->text(), "Refill in 2m:59s");
}

TEST_F(EnergyManagerTest, the_energy_drink_shortens_the_step_until_it_ends) {
    auto& p = TPlayerData::state();
    p.energy = 10;
    p.lastEnergyRefill = kNow;
    // Started before the widget is created, so its first step is already the short one: 2.4 min,
    // or 144 s.
    game::CooldownManager::resetCooldown(game::CooldownManager::ENERGY_DRINK);
    widget = EnergyManager::create(wm->windowAtlas);
    EXPECT_DOUBLE_EQ(TGlobalClass::state().EnergyRefillCooldown, 2.4);
    EXPECT_EQ(widget->refillTimer, 144);
    // One second past the drink's half hour. 1800 / 144 is 12.5, so 12 points are added, and the
    // step then returns to 3 min.
    tick(1801);
    EXPECT_DOUBLE_EQ(TGlobalClass::state().EnergyRefillCooldown, 3);
    EXPECT_EQ(p.energy, 10 + 12);
}

TEST_F(EnergyManagerTest, add_is_capped_and_dec_has_no_floor) {
    auto& p = TPlayerData::state();
    p.lastEnergyRefill = kNow;
    p.energy = 80;
    widget = EnergyManager::create(wm->windowAtlas);
    widget->addEnergy(50);
    EXPECT_EQ(p.energy, 100);
    // Spending does not stop at zero: 100 - 130 leaves -30, so callers have to check the amount
    // beforehand.
    widget->decEnergy(130);
    EXPECT_EQ(p.energy, -30);
    widget->setEnergy(55);
    tick(2);
    EXPECT_EQ(widget->infoText->text(), "55 / 100");
    EXPECT_TRUE(widget->countdownText->visible());
}

}  // namespace
