/*
 * Checks the rules behind the quest letter as plain functions from input to result, with no
 * screen, clock or player state. They cover the texts of the letter, the choice of what the accept
 * button leads to, and the link for rating the game. The expected values also fix the fallbacks
 * for names, task ids and stores that the rules do not know.
 */
#include "game/managers/QuestLetterRules.h"

#include "game/ConstClass.h"
#include "game/ExtrasID.h"
#include "game/QuestID.h"

#include <gtest/gtest.h>

namespace game {
namespace {

using L = QuestLetterRules;
using Kind = L::Accept::Kind;

TEST(QuestLetterRules, speaker_portrait_and_texts) {
    EXPECT_EQ(L::speakerName("Edward"), "Edward");
    // One string can carry both speaker and portrait. It is split where Qportrait begins: the part
    // before is the name, and the rest, marker included, is the picture key.
    EXPECT_EQ(L::speakerName("Sir TomQportrait_3"), "Sir Tom");
    EXPECT_EQ(L::portraitKey("Sir TomQportrait_3"), "Qportrait_3");
    EXPECT_EQ(L::portraitKey("E. Ville"), "char_18");
    // A speaker without an entry gets char_16, so the letter still has a portrait.
    EXPECT_EQ(L::portraitKey("Nobody"), "char_16");
    EXPECT_EQ(L::description("Edward", "Hello"), "Edward: \"Hello\"");
    EXPECT_EQ(L::taskLine(0, "Find", true, true, 3), "< Find\n(Current: 3)");
    // Positions count from 0 and the text from 1, so 2 gives "3."; a finished task shows the mark
    // in place of its number.
    EXPECT_EQ(L::taskLine(2, "Find", false, false, 3), "3. Find");
    EXPECT_TRUE(L::showsProgress(false, QuestID::COIN_FIND, 5));
    EXPECT_FALSE(L::showsProgress(true, QuestID::COIN_FIND, 5));
    // A target of 1 has no progress worth showing, and KEEP_COINS shows none even with a target of
    // 500.
    EXPECT_FALSE(L::showsProgress(false, QuestID::COIN_FIND, 1));
    EXPECT_FALSE(L::showsProgress(false, QuestID::KEEP_COINS, 500));
    EXPECT_EQ(L::rewardLine("MONEY", "10", false), "\nReward: 10 $");
    EXPECT_EQ(L::rewardLine("GEM", "2", true), "\nYour Reward: 2 ~");
    // A reward type without a sign of its own is written out in lower case, with underscores
    // turned into spaces.
    EXPECT_EQ(L::rewardLine("SHINY_THING", "1", false), "\nReward: 1 shiny thing");
    EXPECT_EQ(L::collectedText("money", "10"), " + 10 $");
}

TEST(QuestLetterRules, the_accept_table_and_the_prince_challenges_won_lost_and_third) {
    // Rows that do not start a hidden object game expect 0 in both modes, so a mode left over from
    // another kind would fail the test.
    struct {
        int task, prince;
        Kind kind;
        int gameMode, searchMode;
    } cases[] = {
        {QuestID::GAME_NEGATIVE, 0, Kind::HiddenObject, ConstClass::CLASSIC_MODE, ExtrasID::NEGATIVE_MODE},
        {QuestID::GAME_MFLASH, 0, Kind::HiddenObject, ExtrasID::MEMORYFLASH_MODE, ConstClass::PICTURE_MODE},
        {QuestID::GAME_NIGHT, 0, Kind::HiddenObject, ExtrasID::CLASSIC_MODE, ExtrasID::NIGHT_MODE},
        {QuestID::CHALLENGE_LEVEL, 0, Kind::HiddenObject, ConstClass::CLASSIC_MODE, ConstClass::PICTURE_MODE},
        {QuestID::CHALLENGE_LEVEL, 1, Kind::HiddenObject, ConstClass::CLASSIC_MODE, ConstClass::SILHOUETTE_MODE},
        // A third challenge and later keep the last entry.
        {QuestID::CHALLENGE_LEVEL, 2, Kind::HiddenObject, ConstClass::CLASSIC_MODE, ConstClass::SILHOUETTE_MODE},
        {QuestID::CHALLENGE_LEVEL, -3, Kind::HiddenObject, ConstClass::CLASSIC_MODE, ConstClass::PICTURE_MODE},
        {QuestID::GAME_M3HEX, 0, Kind::Honey, 0, 0},
        {QuestID::GAME_PLUMBER, 0, Kind::Fireworks, 0, 0},
        {QuestID::RATE_GAME, 0, Kind::Rate, 0, 0},
        {QuestID::HO_LOCATION, 0, Kind::Arrow, 0, 0},
        {QuestID::ITEM_CRAFT, 0, Kind::Arrow, 0, 0},
        {QuestID::HO_FOUND, 0, Kind::Close, 0, 0},
        {-1, 0, Kind::Close, 0, 0},
    };
    for (const auto& c : cases) {
        const auto a = L::acceptFor(c.task, c.prince);
        EXPECT_EQ(a.kind, c.kind) << c.task;
        EXPECT_EQ(a.gameMode, c.gameMode) << c.task << " " << c.prince;
        EXPECT_EQ(a.searchMode, c.searchMode) << c.task << " " << c.prince;
    }
    // The match-3 mode is a separate field with no column in the table above, so it is checked
    // here.
    EXPECT_EQ(L::acceptFor(QuestID::GAME_M3CLEAN, 0).m3Mode, ConstClass::CLEAR_MODE);
    EXPECT_EQ(L::acceptFor(QuestID::GAME_M3MATERIAL, 0).m3Mode, ConstClass::MATERIAL_MODE);
    EXPECT_EQ(L::acceptFor(QuestID::RATE_GAME, 0).captionKey, "RATE");
    EXPECT_EQ(L::acceptFor(QuestID::HO_FOUND, 0).captionKey, "OK");
    const auto arrow = L::acceptFor(QuestID::OBSERVE_MODE, 0);
    EXPECT_EQ(arrow.arrowX, 935);
    EXPECT_EQ(arrow.arrowDirection, "right");
}

TEST(QuestLetterRules, the_rate_link_is_the_store_scheme_of_a_plain_package_name) {
    // The link is built for Google alone of the two stores tried.
    EXPECT_EQ(L::rateLink("Google", "com.studio.castle"), "market://details?id=com.studio.castle&reviewId=0");
    EXPECT_EQ(L::rateLink("Amazon", "com.studio.castle"), "");
    EXPECT_EQ(L::rateLink("Google", ""), "");
    // The name goes into a query string, where an ampersand would begin another parameter; such a
    // name gives an empty link, as do an empty name, one with a colon and one that starts with a
    // digit.
    EXPECT_EQ(L::rateLink("Google", "x&reviewId=9"), "");
    EXPECT_EQ(L::rateLink("Google", "javascript:alert(1)"), "");
    EXPECT_EQ(L::rateLink("Google", "1abc"), "");
}

}  // namespace
}  // namespace game
