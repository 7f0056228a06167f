/*
 * Checks the rewards for reaching a level: finding a level's row in the XML table, listing it as
 * text and paying it out. Row lookup comes first and may find nothing; lines, lineCount and grant
 * then work from the same row, so the tests can hold the letter's text against what the player
 * really receives. Most expectations run on the shipped table, and a small inline document covers
 * unreadable cells.
 */
#include "game/windows/DecorScreen/LevelReward.h"

#include "game/Achievement.h"
#include "game/LanguageClass.h"
#include "game/PlayerProfiles.h"
#include "game/QuestID.h"
#include "game/SaveFixture.h"
#include "runtime/xml/XmlDocument.h"

#include <filesystem>

namespace game::test {
namespace {

class LevelRewardTest : public SaveFixture {
protected:
    void SetUp() override {
        SaveFixture::SetUp();
        start();
        ASSERT_EQ(PlayerProfiles::create("Ann"), PlayerProfiles::CreateResult::Created);
        table = rt::XmlDocument::load(std::filesystem::path(CASTLE_DATA_DIR) / "Level_Reward.xml");
        ASSERT_TRUE(table);
        // A small table of its own keeps the expected texts independent of the shipped wording;
        // coins_text becomes money, which shows that the word is looked up by key.
        LanguageClass::buildTable(
            "Key,value\ncoins_text,money\nMaterials,Materials\nMagnifier,Magnifier\nBinocular,Binocular\n"
            "Magnet,Magnet\nMax Energy,Max Energy\nunlocked_hint,Unlocked Hint:\n");
    }
    std::optional<rt::XmlDocument> table;
};

// What a level's row pays and how the letter lists it, on the shipped table.
TEST_F(LevelRewardTest, shipped_rows_pay_and_list_their_reward) {
    struct Case {
        int level;
        bool hasRow;
        // The materials figure is per kind, so 20 means 20 each of lumber, nails and bricks. The
        // energy figure is how far the cap rises.
        int coins, materials, magnifiers, binoculars, magnets, energyCap;
        int lines;
        const char* text;
    };
    const Case cases[] = {
        {1, true, 0, 0, 0, 0, 0, 0, 0, ""},
        {5, true, 70, 0, 2, 0, 0, 10, 3, "+70 money\n+2 Magnifier\n+10 Max Energy\n"},
        {6, true, 0, 20, 2, 0, 0, 0, 2, "+20 Materials\n+2 Magnifier\n"},
        {10, true, 0, 0, 2, 1, 0, 10, 5,
         "Unlocked Hint: \nBinocular Hint\n+2 Magnifier\n+1 Binocular\n+10 Max Energy\n"},
        {11, true, 100, 30, 5, 0, 0, 0, 3, "+100 money\n+30 Materials\n+5 Magnifier\n"},
        {50, true, 900, 0, 3, 0, 3, 10, 4, "+900 money\n+3 Magnifier\n+3 Magnet\n+10 Max Energy\n"},
        {51, false, 0, 0, 0, 0, 0, 0, 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        // Starting from a reset player lets the achievement and quest counters below be compared
        // as totals, while the holdings are compared as differences from their starting values.
        TPlayerData::reset();
        auto& p = TPlayerData::state();
        // Sized here because the checks below read entries 2 to 4 directly.
        p.currentAmulet.assign(TPlayerData::kAmulets, 0);
        const int coins = p.totalCoins, bricks = p.totalBrick, cap = p.maxEnergy, energy = p.accumulatedEnergy;
        const auto row = LevelReward::row(&*table, c.level);
        ASSERT_EQ(row.has_value(), c.hasRow);
        if (!row) continue;
        EXPECT_EQ(LevelReward::lines(*row), c.text);
        // Counts lines of text, not rewards: at level 10 the hint takes two lines, its heading and
        // its name, and with three goods that makes 5.
        EXPECT_EQ(LevelReward::lineCount(*row), c.lines);
        LevelReward::grant(*row);
        EXPECT_EQ(p.totalCoins - coins, c.coins);
        EXPECT_EQ(p.totalBrick - bricks, c.materials);
        EXPECT_EQ(p.currentAmulet[2], c.magnifiers);
        EXPECT_EQ(p.currentAmulet[3], c.binoculars);
        EXPECT_EQ(p.currentAmulet[4], c.magnets);
        EXPECT_EQ(p.maxEnergy - cap, c.energyCap);
        // Current energy rises by the same amount as the cap, so a player who was full stays full.
        EXPECT_EQ(p.accumulatedEnergy - energy, c.energyCap);
        EXPECT_EQ(TGlobalClass::countAt(p.achievementCounter, Achievement::BANKER), c.coins);
        // The three kinds are counted together: 20 materials at level 6 add 60.
        EXPECT_EQ(TGlobalClass::countAt(p.achievementCounter, Achievement::HARVESTER), 3 * c.materials);
        EXPECT_EQ(TGlobalClass::countAt(p.questCount, QuestID::MONEY_EARNED), c.coins);
    }
}

TEST_F(LevelRewardTest, every_level_up_to_the_top_has_a_row) {
    for (int level = 1; level <= 50; ++level) EXPECT_TRUE(LevelReward::row(&*table, level)) << level;
    // Levels count from 1, so 0 has no row; a null table also gives an empty result instead of
    // being read.
    EXPECT_FALSE(LevelReward::row(&*table, 0));
    EXPECT_FALSE(LevelReward::row(nullptr, 2));
}

TEST_F(LevelRewardTest, bad_cells_grant_nothing_or_zero) {
    // Covers three kinds of bad cell in one row: a word where a number belongs, an empty element
    // and a blank one.
    auto doc = rt::XmlDocument::parse(
        "<xml><TipsAndFacts><Coins>lots</Coins><Woods>5</Woods><Nails>5</Nails><Stones/>"
        "<Basic_Hint> </Basic_Hint></TipsAndFacts></xml>");
    ASSERT_TRUE(doc);
    const auto row = LevelReward::row(&*doc, 1);
    ASSERT_TRUE(row);
    // A word grants 0 and keeps its line; two of three materials grant none and show none.
    EXPECT_EQ(LevelReward::lines(*row).substr(0, 9), "+0 money\n");
    EXPECT_FALSE(row->hasMaterials());
    auto& p = TPlayerData::state();
    const int coins = p.totalCoins, lumber = p.totalLumber;
    // Lumber had a valid 5, yet the empty Stones cell voids the whole set, so nothing is added.
    LevelReward::grant(*row);
    EXPECT_EQ(p.totalCoins, coins);
    EXPECT_EQ(p.totalLumber, lumber);
}

}  // namespace
}  // namespace game::test
