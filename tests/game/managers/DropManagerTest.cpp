/*
 * Follows dropped energy and experience icons from their appearance to the credit in the profile.
 * A drop puts out one icon; a tap, a direct call or a timeout sends it flying to its bar, and on
 * arrival the accumulated amount is credited through the bar's widget and the host is told. The
 * fixture is itself that host: it supplies both widgets, says whether the screen is ready and
 * counts the landings.
 */
#include "game/managers/DropManager.h"

#include "game/GameUiFixture.h"
#include "game/TGlobalClass.h"
#include "game/TPlayerData.h"
#include "game/base/cImage.h"
#include "game/managers/BarScreen.h"
#include "game/managers/EnergyManager.h"
#include "game/managers/ExperienceManager.h"

#include <gtest/gtest.h>

namespace {

using game::DropManager;
using game::TPlayerData;

class DropManagerTest : public gametest::GameUiFixture, public game::BarScreen {
protected:
    void SetUp() override {
        GameUiFixture::SetUp();
        game::TGlobalClass::reset();
        TPlayerData::reset();
        game::TGlobalClass::state().localTime = 1.7e12;
        // The last refill is set to the current time, so creating the energy widget adds no points
        // that would disturb the expected totals.
        TPlayerData::state().lastEnergyRefill = 1.7e12;
        // The widgets are built from this atlas, so the regions are added before they are created.
        for (const char* n : {"energyBar", "expBar", "glass", "energyIndicator", "expIndicator", "playerNameWidget"})
            wm->windowAtlas->addRegion(n, {0, 0, 200, 20});
        wm->windowAtlas->addRegion("energy", {0, 0, 40, 40});
        wm->windowAtlas->addRegion("exp", {0, 0, 40, 40});
        energy = game::EnergyManager::create(wm->windowAtlas);
        energy->setPosition(512, 5);
        exp = game::ExperienceManager::create(wm->windowAtlas);
        exp->setPosition(306, 5);
        drops = std::make_unique<DropManager>(*this);
    }
    void TearDown() override {
        // The drop manager goes first, since it works on the host and its widgets.
        drops.reset();
        energy->dispose();
        exp->dispose();
        TPlayerData::reset();
        game::TGlobalClass::reset();
        GameUiFixture::TearDown();
    }

    game::EnergyManager* energyWidget() override { return energy.get(); }
    game::ExperienceManager* expWidget() override { return exp.get(); }
    bool hostReady() const override { return ready; }
    void pickupLanded(bool) override { ++landed; }

    std::shared_ptr<game::EnergyManager> energy;
    std::shared_ptr<game::ExperienceManager> exp;
    std::unique_ptr<DropManager> drops;
    bool ready = true;
    int landed = 0;
};

TEST_F(DropManagerTest, the_timeout_collects_and_credits_once) {
    auto& p = TPlayerData::state();
    p.energy = 80;
    p.accumulatedEnergy = 50;
    drops->dropEnergy();
    drops->dropEnergy();  // the icon is out already: nothing new
    EXPECT_EQ(sound->count("collect_energy"), 1);
    ASSERT_TRUE(drops->energyImg);
    run(3.05);  // the automatic collection at 3 s
    EXPECT_TRUE(drops->tweeningEnergy);
    run(1.1);
    // 80 + 50 is cut to the maximum of 100. The 30 points too many are not kept: the accumulated
    // amount drops to 0.
    EXPECT_EQ(p.energy, 100);
    EXPECT_EQ(p.accumulatedEnergy, 0);
    EXPECT_FALSE(drops->energyImg);
    EXPECT_EQ(sound->count("collect_energy_V2"), 1);
    EXPECT_EQ(landed, 1);
}

// A tap in the very frame of the automatic collection starts one flight and pays once.
TEST_F(DropManagerTest, a_tap_in_the_timeout_frame_pays_once) {
    auto& p = TPlayerData::state();
    p.energy = 10;
    p.accumulatedEnergy = 20;
    drops->dropEnergy();
    run(2.99);
    tap(10, 10);  // anywhere: the icon's touch area covers the stage
    // A second request while the icon is already flying; the next run() then passes the 3 s
    // timeout as a third. One flight and one credit of 20 must come of them.
    drops->collectEnergy();
    run(0.1);
    run(1.5);
    EXPECT_EQ(p.energy, 30);
    EXPECT_EQ(sound->count("collect_energy_V2"), 1);
    EXPECT_EQ(landed, 1);
}

TEST_F(DropManagerTest, nothing_is_credited_when_the_screen_is_not_ready_or_gone) {
    auto& p = TPlayerData::state();
    p.energy = 10;
    p.accumulatedEnergy = 20;
    ready = false;
    drops->dropEnergy();
    run(4.5);
    EXPECT_EQ(p.energy, 10);
    // An arrival without a ready host leaves the accumulated energy untouched, so it is not lost.
    EXPECT_EQ(p.accumulatedEnergy, 20);
    EXPECT_TRUE(drops->energyImg);  // lies where it arrived

    // Ready again, so that the missing credit below can come from the disposal alone.
    ready = true;
    drops->disposeImages();
    EXPECT_FALSE(drops->energyImg);
    p.accumulatedExp = 5;
    drops->dropExp();
    run(5.5);  // flying when the screen is left
    drops->disposeImages();
    // Long enough for the flight to have ended; disposing must also have stopped its credit.
    run(2);
    EXPECT_EQ(p.accumulatedExp, 5);
    EXPECT_EQ(p.experience, 0);
}

TEST_F(DropManagerTest, experience_is_credited_through_the_bar) {
    auto& p = TPlayerData::state();
    p.accumulatedExp = 5;
    drops->dropExp();
    run(1);
    // Collects by a tap far from the icon, well before experience would be collected on its own.
    tap(900, 500);
    run(1.1);
    EXPECT_EQ(p.experience, 5);
    EXPECT_EQ(p.accumulatedExp, 0);
    EXPECT_FALSE(drops->expImg);
}

}  // namespace
