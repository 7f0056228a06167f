/*
 * Checks the experience curve and the bar that displays it, from the plain level table up to a
 * gain that crosses several levels. The fixture gives the widget to a small host screen and makes
 * that screen the engine's current one, so the level-up flow can find the bar again. The widget
 * tests then change experience, let virtual time pass and compare the shared player state with
 * what the widget shows.
 */
#include "game/managers/ExperienceManager.h"

#include "game/GameUiFixture.h"
#include "game/TGlobalClass.h"
#include "game/TPlayerData.h"
#include "game/base/ScreenBase.h"
#include "game/base/cTextField.h"
#include "game/base/gameEngine.h"
#include "game/managers/BarScreen.h"

#include <gtest/gtest.h>

namespace {

using game::ExperienceManager;
using game::TPlayerData;

TEST(ExperienceCurve, end_of_each_level) {
    struct Case {
        int level, end;
    };
    // The ends are running totals, not the cost of a single level: level 2 ends at 56, which is 48
    // points beyond the 8 that end level 1.
    for (const Case& c : {Case{1, 8}, Case{2, 56}, Case{3, 148}, Case{4, 301}, Case{5, 528}, Case{6, 846},
                          Case{10, 3316}, Case{49, 312488}, Case{50, 331616}})
        EXPECT_EQ(ExperienceManager::expNeededFor(c.level), c.end) << c.level;
}

// The screen that carries the bar: the level-up window continues the bar it finds here.
struct BarHost : game::ScreenBase, game::BarScreen {
    BarHost() : ScreenBase(game::ScreenId::LEVELSCREEN_ID, "BarHost") {}
    game::EnergyManager* energyWidget() override { return nullptr; }
    game::ExperienceManager* expWidget() override { return widget.get(); }
    bool hostReady() const override { return true; }
    void checkAccumulatedItem() override { ++checks; }
    std::shared_ptr<ExperienceManager> widget;
    int checks = 0;
};

class ExperienceManagerTest : public gametest::GameUiFixture {
protected:
    void SetUp() override {
        GameUiFixture::SetUp();
        game::TGlobalClass::reset();
        TPlayerData::reset();
        for (const char* n : {"expBar", "glass", "expIndicator", "playerNameWidget"})
            wm->windowAtlas->addRegion(n, {0, 0, 240, 20});
        host.widget = widget = ExperienceManager::create(wm->windowAtlas);
        game::gameEngine::getInstance()._currentScreen = &host;
    }
    void TearDown() override {
        // The engine holds the plain address of the host member, so it is reset before the fixture
        // and that member are destroyed.
        game::gameEngine::reset();
        widget->dispose();
        TPlayerData::reset();
        GameUiFixture::TearDown();
    }
    BarHost host;
    std::shared_ptr<ExperienceManager> widget;
};

// A gain over three levels is shown one level at a time: a bar, a window, the next bar.
TEST_F(ExperienceManagerTest, a_large_gain_levels_up_one_step_per_window) {
    auto& p = TPlayerData::state();
    EXPECT_EQ(widget->infoText->text(), "0 %");
    widget->addExp(150);
    std::vector<int> levels;
    // Three windows are expected in ten passes; the spare passes prove that no fourth one follows.
    for (int i = 0; i < 10; ++i) {
        run(1.1);
        if (wm->currentActiveWindow() == "WLevelUp") {
            levels.push_back(p.playerLevel);
            wm->hideCurrentActiveWindow(false);
        }
    }
    EXPECT_EQ(levels, (std::vector<int>{2, 3, 4}));
    EXPECT_EQ(p.playerLevel, 4);
    EXPECT_EQ(p.expNeeded4LvlUpPrev, 148);
    EXPECT_EQ(widget->expNeeded4LvlUp, 301);
    // 150 points are 2 past the 148 that end level 3, out of the 153 that level 4 spans: 1.3
    // percent, shown as 1.
    EXPECT_EQ(widget->infoText->text(), "1 %");
    EXPECT_EQ(p.accumulatedEnergy, 300);
    EXPECT_EQ(host.checks, 1);  // the bar that did not level up drops the waiting pickups
}

TEST_F(ExperienceManagerTest, the_top_level_shows_a_full_bar) {
    TPlayerData::state().playerLevel = 50;
    TPlayerData::state().experience = 5;
    // Five points would leave the bar nearly empty at a low level, so the full bar comes from
    // level 50 itself.
    widget->update();
    EXPECT_EQ(widget->infoText->text(), "100 %");
    EXPECT_EQ(widget->expBar->x(), 0);
}

}  // namespace
