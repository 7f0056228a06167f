/*
 * Checks the rules behind the extra game modes: where a mode's button leads, how a run is started
 * anew, and how locked modes open. Routing depends on the mode's lock flag and its saved level,
 * both kept in the player state. Starting and clearing runs change that state and must survive a
 * restart, so two of the tests reload the profile and look again. Modes open along two separate
 * paths, by purchase or by a scan of the arcade level.
 */
#include "game/windows/DecorScreen/ExtrasRules.h"

#include "game/ButtonID.h"
#include "game/ExtrasID.h"
#include "game/PlayerProfiles.h"
#include "game/SaveFixture.h"

namespace game::test {
namespace {

class ExtrasRulesTest : public SaveFixture {
protected:
    void SetUp() override {
        SaveFixture::SetUp();
        start();
        ASSERT_EQ(PlayerProfiles::create("Ann"), PlayerProfiles::CreateResult::Created);
    }
};

TEST_F(ExtrasRulesTest, each_mode_button_leads_where_its_state_says) {
    using R = ExtrasRules::Route;
    struct Case {
        const char* what;
        int mode;
        bool unlocked;  // the flag of modes 4 and up
        int savedLevel;
        R route;
    };
    // A lock outranks a saved run: negative mode with a saved level of 2 still gets the notice.
    // For an open mode, a level above 0 leads to the saved run question, and 0 leads to the mode's
    // own first step.
    const Case cases[] = {
        {"classic, no run", ExtrasID::CLASSIC_MODE, false, 0, R::SearchMode},
        {"memory, no run", ExtrasID::MEMORY_MODE, false, 0, R::SearchMode},
        {"memory flash, no run", ExtrasID::MEMORYFLASH_MODE, false, 0, R::Difficulty},
        {"survival, no run", ExtrasID::SURVIVAL_MODE, false, 0, R::StartSurvival},
        {"survival, saved run", ExtrasID::SURVIVAL_MODE, false, 4, R::SavedRunQuestion},
        {"classic, saved run", ExtrasID::CLASSIC_MODE, false, 3, R::SavedRunQuestion},
        {"negative, locked", ExtrasID::NEGATIVE_MODE, false, 0, R::LockedNotice},
        {"negative, locked with a run", ExtrasID::NEGATIVE_MODE, false, 2, R::LockedNotice},
        {"negative, open", ExtrasID::NEGATIVE_MODE, true, 0, R::Difficulty},
        {"night, open", ExtrasID::NIGHT_MODE, true, 0, R::SearchMode},
        {"magic lens, open", ExtrasID::LENS_MODE, true, 0, R::SearchMode},
        {"clue search, open", ExtrasID::CLUE_SEARCH_MODE, true, 0, R::Difficulty},
        {"mystery, locked", ExtrasID::MYSTERY_MODE, false, 0, R::LockedNotice},
    };
    for (const Case& c : cases) {
        TPlayerData::State& p = TPlayerData::state();
        // Both lists are refilled for each case, so a flag or saved level from the previous row
        // cannot steer this one.
        p.unlockedExtras.assign(ExtrasID::TOTAL_EXTRAS_TO_UNLOCK, false);
        // The flag list starts at mode 4. Without the test, a lower mode would give a negative
        // index that the cast turns into a huge one.
        if (c.mode >= 4) p.unlockedExtras[static_cast<std::size_t>(c.mode - 4)] = c.unlocked;
        p.currentLevelExtras.assign(ExtrasID::TOTAL_EXTRAS_GAME_MODE, 0);
        p.currentLevelExtras[static_cast<std::size_t>(c.mode)] = c.savedLevel;
        EXPECT_EQ(ExtrasRules::route(c.mode), c.route) << c.what;
    }
    // The menu's order and its captions.
    EXPECT_EQ(ExtrasRules::modeOfCaption(ButtonID::SURVIVAL_MODE), ExtrasID::SURVIVAL_MODE);
    EXPECT_EQ(ExtrasRules::modeOfCaption(ButtonID::MAGICLENS_MODE), ExtrasID::LENS_MODE);
    // An unknown caption gives -1, which must not be used as an index.
    EXPECT_EQ(ExtrasRules::modeOfCaption("Nothing"), -1);
}

TEST_F(ExtrasRulesTest, a_difficulty_starts_the_run_anew_and_survival_new_game_clears_its_run) {
    TPlayerData::State& p = TPlayerData::state();
    // Every mode starts with non-zero values, so a field that was reset stands out from one that
    // was left alone.
    p.currentLevelExtras.assign(ExtrasID::TOTAL_EXTRAS_GAME_MODE, 5);
    p.scoreExtras.assign(ExtrasID::TOTAL_EXTRAS_GAME_MODE, 900);
    p.selectedPackExtras.assign(ExtrasID::TOTAL_EXTRAS_GAME_MODE, 1);
    p.survivalLevel = 7;
    p.survivalTimer = 42;
    ExtrasRules::chooseDifficulty(ExtrasID::CLASSIC_MODE, ExtrasID::HARD_MODE);
    // Read before restart(), because these flags describe the running session and are not part of
    // the player state loaded below.
    EXPECT_TRUE(TGlobalClass::state().extrasMode);
    EXPECT_FALSE(TGlobalClass::state().arcadeMode);
    ExtrasRules::newSurvival();
    // The test makes no save call of its own here, so what is read after loading shows that
    // chooseDifficulty and newSurvival stored their changes.
    restart();
    ASSERT_TRUE(TPlayerData::load(0));
    // A fresh reference is taken after the reload, and the checks go through it instead of p.
    const TPlayerData::State& q = TPlayerData::state();
    EXPECT_EQ(q.gameDifficultyExtras[ExtrasID::CLASSIC_MODE], ExtrasID::HARD_MODE);
    EXPECT_EQ(q.currentLevelExtras[ExtrasID::CLASSIC_MODE], 0);
    EXPECT_EQ(q.scoreExtras[ExtrasID::CLASSIC_MODE], 0);
    EXPECT_EQ(q.selectedPackExtras[ExtrasID::CLASSIC_MODE], 0);
    EXPECT_EQ(q.currentLevelExtras[ExtrasID::MEMORY_MODE], 5);  // other runs wait on
    // Survival keeps its progress in two places, the per-mode lists and its own level and timer; a
    // new game has to clear both.
    EXPECT_EQ(q.currentLevelExtras[ExtrasID::SURVIVAL_MODE], 0);
    EXPECT_EQ(q.scoreExtras[ExtrasID::SURVIVAL_MODE], 0);
    EXPECT_EQ(q.survivalLevel, 0);
    EXPECT_DOUBLE_EQ(q.survivalTimer, 0);
}

TEST_F(ExtrasRulesTest, purchases_need_the_price_and_the_scan_opens_story_modes_one_at_a_time) {
    TPlayerData::State& p = TPlayerData::state();
    // The price is 500: 499 coins buy nothing and leave the mode locked, while exactly 500 is
    // enough and leaves 0.
    p.totalCoins = 499;
    EXPECT_FALSE(ExtrasRules::buy(ExtrasID::MYSTERY_MODE));
    EXPECT_TRUE(ExtrasRules::isLocked(ExtrasID::MYSTERY_MODE));
    p.totalCoins = 500;
    EXPECT_TRUE(ExtrasRules::buy(ExtrasID::MYSTERY_MODE));
    EXPECT_EQ(p.totalCoins, 0);
    EXPECT_FALSE(ExtrasRules::isLocked(ExtrasID::MYSTERY_MODE));
    EXPECT_FALSE(ExtrasRules::buy(ExtrasID::NEGATIVE_MODE));  // a story mode is not for sale

    p.currentLevelArcade = 104;
    // Returns -1 when there is nothing new to open, as at arcade level 104.
    EXPECT_EQ(ExtrasRules::unlockScan(), -1);
    p.currentLevelArcade = 120;
    // At level 120 four modes are due, but a call opens just one and returns its index, so a
    // caller must repeat until -1 to open them all.
    for (int j = 0; j < 4; ++j) EXPECT_EQ(ExtrasRules::unlockScan(), j);
    EXPECT_EQ(ExtrasRules::unlockScan(), -1);
    for (int mode : {ExtrasID::NEGATIVE_MODE, ExtrasID::NIGHT_MODE, ExtrasID::MIRRORED_MODE, ExtrasID::ANAGRAM_MODE})
        EXPECT_FALSE(ExtrasRules::isLocked(mode)) << mode;
    ASSERT_TRUE(TPlayerData::save());
    restart();
    ASSERT_TRUE(TPlayerData::load(0));
    EXPECT_FALSE(ExtrasRules::isLocked(ExtrasID::ANAGRAM_MODE));
    EXPECT_FALSE(ExtrasRules::isLocked(ExtrasID::MYSTERY_MODE));
    // Neither bought nor opened by the scan, so it stays locked even at arcade level 120.
    EXPECT_TRUE(ExtrasRules::isLocked(ExtrasID::LENS_MODE));
}

}  // namespace
}  // namespace game::test
