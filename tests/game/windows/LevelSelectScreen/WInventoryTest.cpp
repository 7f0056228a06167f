/*
 * Checks what amulets do when used, how they map to slots and prices, and how they are bought.
 * Using one changes a field of the player state, takes one from currentAmulet and stores both,
 * which is shown by a revert and by loading the profile in a new run. Prices depend on the
 * platform and are built by rebuildPrices, so that call has to come before a price is read or a
 * purchase completed.
 */
#include "game/windows/LevelSelectScreen/WInventory.h"

#include "game/PlayerProfiles.h"
#include "game/SaveFixture.h"
#include "game/managers/CooldownManager.h"
#include "game/windows/LevelSelectScreen/WConfirmBuyAmulet.h"

#include <functional>

namespace game::test {
namespace {

using windows::LevelSelectScreen::WConfirmBuyAmulet;
using windows::LevelSelectScreen::WInventory;

class WInventoryTest : public SaveFixture {
protected:
    // Starts the game and then creates the profile, so that there is something to save to. The
    // fixed localTime is the start time which the cooldown checks expect to find.
    void startWithProfile(bool desktop = false) {
        start(desktop);
        ASSERT_EQ(PlayerProfiles::create("Ann"), PlayerProfiles::CreateResult::Created);
        TGlobalClass::state().localTime = kNow;
    }
    static constexpr double kNow = 1767225600000.0;
};

TEST_F(WInventoryTest, each_amulet_changes_and_saves_its_fields_and_costs_one) {
    using Check = std::function<void(const char*)>;
    // Builds the check for one cooldown slot. A running cooldown is stored as its start time, not
    // as time left, so it must equal kNow. The slot is captured by value because the check is
    // called after this function has returned.
    auto cooldownStarted = [](int slot) {
        return [slot](const char* what) {
            EXPECT_DOUBLE_EQ(TPlayerData::state().cooldowns[static_cast<std::size_t>(slot)], kNow) << what;
        };
    };
    struct Case {
        const char* what;
        int id;
        Check check;
    };
    const Case cases[] = {
        {"energy drink", WInventory::ENERGY_DRINK, cooldownStarted(CooldownManager::ENERGY_DRINK)},
        {"double coins", WInventory::DOUBLE_COINS, cooldownStarted(CooldownManager::GOLD)},
        {"moves card", WInventory::MOVES_CARD, cooldownStarted(CooldownManager::BOOTS)},
        {"lucky drop", WInventory::LUCKY_DROP, cooldownStarted(CooldownManager::CLOVER)},
        {"exp star", WInventory::EXP_STAR, cooldownStarted(CooldownManager::STAR)},
        {"snowflake", WInventory::SNOWFLAKE, cooldownStarted(CooldownManager::SNOWFLAKE)},
        {"energy refill", WInventory::ENERGY_REFILL,
         [](const char* what) { EXPECT_EQ(TPlayerData::state().energy, TPlayerData::state().maxEnergy) << what; }},
        {"pocket watch", WInventory::POCKET_WATCH,
         [](const char* what) {
             // The pocket watch ends waits by moving the three last-played dates to one old date
             // and setting the two minigame cooldowns to 0. The test sets all five to kNow
             // beforehand, so each has to be changed.
             const auto& p = TPlayerData::state();
             EXPECT_LT(p.lastPlayedCleanAisle, 1.4e12) << what;  // early 2014
             EXPECT_GT(p.lastPlayedCleanAisle, 1.39e12) << what;
             EXPECT_DOUBLE_EQ(p.lastPlayedGetMaterial, p.lastPlayedCleanAisle) << what;
             EXPECT_DOUBLE_EQ(p.lastPlayedWheel, p.lastPlayedCleanAisle) << what;
             EXPECT_DOUBLE_EQ(p.cooldowns[CooldownManager::MINIGAME_FIREWORKS], 0) << what;
             EXPECT_DOUBLE_EQ(p.cooldowns[CooldownManager::MINIGAME_HONEY], 0) << what;
         }},
        {"searchlight", WInventory::SEARCHLIGHT,
         [](const char* what) { EXPECT_TRUE(TPlayerData::state().betterFlashlight) << what; }},
    };
    for (const Case& c : cases) {
        restart();
        // The profile is created only when no save slot is current, as it is meant to serve all
        // cases.
        if (TSaveData::currentSlot() < 0) startWithProfile();
        TGlobalClass::state().localTime = kNow;
        TPlayerData::State& p = TPlayerData::state();
        // With two owned, a count of 1 afterwards shows that exactly one was used, not none and
        // not the whole stock.
        p.currentAmulet[static_cast<std::size_t>(c.id)] = 2;
        p.energy = 5;
        p.lastPlayedCleanAisle = p.lastPlayedGetMaterial = p.lastPlayedWheel = kNow;
        p.cooldowns[CooldownManager::MINIGAME_FIREWORKS] = p.cooldowns[CooldownManager::MINIGAME_HONEY] = kNow;
        // Stores the state before the effect. If applyEffect did not save, the revert below would
        // bring back this state with two amulets, and the checks would fail.
        ASSERT_TRUE(TPlayerData::save());

        WInventory::applyEffect(c.id);
        EXPECT_EQ(p.currentAmulet[static_cast<std::size_t>(c.id)], 1) << c.what;
        c.check(c.what);
        // What the amulet did is in the store: a revert keeps it, and so does a new run.
        TPlayerData::revertSaves();
        c.check(c.what);
        EXPECT_EQ(TPlayerData::state().currentAmulet[static_cast<std::size_t>(c.id)], 1) << c.what;
        restart();
        // The check after this load can succeed only from what was stored. State is fetched again
        // through TPlayerData::state() to read the loaded values.
        ASSERT_TRUE(TPlayerData::load(0));
        c.check(c.what);
        EXPECT_EQ(TPlayerData::state().currentAmulet[static_cast<std::size_t>(c.id)], 1) << c.what;
    }
}

// Covers two ways of doing nothing: a hint is not used through applyEffect, and a searchlight that
// is not owned has no effect. Comparing the whole list also catches a count changed at another
// index.
TEST_F(WInventoryTest, hints_and_amulets_not_owned_are_untouched) {
    startWithProfile();
    TPlayerData::State& p = TPlayerData::state();
    const auto before = p.currentAmulet;
    WInventory::applyEffect(WInventory::MAGNIFIER_HINT);
    WInventory::applyEffect(WInventory::SEARCHLIGHT);
    EXPECT_EQ(p.currentAmulet, before);
    EXPECT_FALSE(p.betterFlashlight);
}

TEST_F(WInventoryTest, slots_prices_and_names_follow_the_tables) {
    startWithProfile();
    // Indexed by amulet id. Ids 2 to 4 have no slot and give -1, so the ids after them move up by
    // three: id 5 is in slot 2 and id 11 in slot 8. The table needs an entry for each id below
    // TOTAL_AMULET.
    const int slots[] = {0, 1, -1, -1, -1, 2, 3, 4, 5, 6, 7, 8};
    for (int id = 0; id < WInventory::TOTAL_AMULET; ++id) {
        EXPECT_EQ(WInventory::slotOf(id), slots[id]) << id;
        if (slots[id] >= 0) {
            // The way back must agree with the way there: slot 2 has to give id 5 again.
            EXPECT_EQ(WInventory::idOf(slots[id]), id);
        }
    }
    WInventory::rebuildPrices();
    EXPECT_EQ(WInventory::priceOf(WInventory::DOUBLE_COINS), 3);
    EXPECT_EQ(WInventory::priceOf(WInventory::LUCKY_DROP), 2);
    TGlobalClass::applyDesktop(true);
    // The platform has just changed, and the prices must be built again to follow it: double coins
    // go from 3 to 1500.
    WInventory::rebuildPrices();
    EXPECT_EQ(WInventory::priceOf(WInventory::DOUBLE_COINS), 1500);
    EXPECT_EQ(WInventory::priceOf(WInventory::ENERGY_DRINK), 1000);
    EXPECT_EQ(WInventory::idByName("Energy Refill"), WInventory::ENERGY_REFILL);
    // Names must match exactly. The second space makes this one unknown, which gives -1.
    EXPECT_EQ(WInventory::idByName("Energy  Refill"), -1);
}

// The price is charged on completion, not taken for granted from an earlier check. With 3 gems and
// a price of 3 the first purchase leaves 0 gems and one amulet, and the second finds no gems and
// changes neither.
TEST_F(WInventoryTest, a_purchase_adds_the_amulet_only_when_its_charge_went_through) {
    startWithProfile();
    TPlayerData::State& p = TPlayerData::state();
    WInventory::rebuildPrices();
    p.totalGems = 3;
    WConfirmBuyAmulet::completePurchase(WInventory::DOUBLE_COINS);
    EXPECT_EQ(p.totalGems, 0);
    EXPECT_EQ(p.currentAmulet[WInventory::DOUBLE_COINS], 1);
    // The gems went elsewhere during the wait: no charge, no amulet.
    WConfirmBuyAmulet::completePurchase(WInventory::DOUBLE_COINS);
    EXPECT_EQ(p.totalGems, 0);
    EXPECT_EQ(p.currentAmulet[WInventory::DOUBLE_COINS], 1);
    // The flag must also be down after a refused charge, or the purchase would still count as
    // under way.
    EXPECT_FALSE(WInventory::purchasePending);
}

}  // namespace
}  // namespace game::test
