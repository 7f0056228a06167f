/*
 * Pins down how a hidden object slot pays, words its request, scrambles or masks a name, and fits
 * and presents a picture. Each rule is a static call checked against a small table or a few
 * literals, so a changed rule shows up as a named row. The word puzzles depend on the shared
 * random source, so those tests reseed it for seeds 1 to 30 and check what must hold for every
 * draw instead of one exact result.
 */
#include "game/hiddenobject/HOSlotRules.h"

#include "game/SaveFixture.h"
#include "runtime/core/Random.h"

#include <gtest/gtest.h>
#include <algorithm>

namespace game::test {
namespace {

using Show = HOSlotRules::Show;

// Resets the game state on both sides of a test, so nothing set by one test reaches the next. The
// fixed seed makes tests that don't reseed repeatable too.
class HOSlotRulesTest : public ::testing::Test {
protected:
    void SetUp() override {
        resetGameState();
        rt::Random::shared().reseed(5);
    }
    void TearDown() override { resetGameState(); }
};

// Works on its own copy, so the caller's text keeps its order. Two words with equal sorted forms
// hold the same letters in the same numbers.
std::string sorted(std::string s) {
    std::sort(s.begin(), s.end());
    return s;
}

TEST_F(HOSlotRulesTest, slot_money_and_chain_bonus_truncate_in_double_precision) {
    struct Money {
        int modifier, instances, money;
    };
    // The rows fit modifier times instances, times 1.4 once there is more than one instance, with
    // the fraction dropped: 7 x 3 is 21, then 29.4, paid as 29. On paper 5 x 9 gives 63, but 62 is
    // expected, so rounding to nearest or regrouping the multiplication can break this row.
    for (const Money& c : {Money{5, 1, 5}, Money{5, 9, 62}, Money{7, 3, 29}, Money{10, 2, 28}, Money{6, 20, 168}})
        EXPECT_EQ(HOSlotRules::slotMoney(c.modifier, c.instances), c.money) << c.modifier << " x " << c.instances;
    struct Chain {
        int chain, modifier, bonus;
    };
    // The rows fit a fifth of the modifier for each link after the first, cut to a whole number:
    // chain 3 at 7 is 2.8, so 2. Chain 0 must give 0, not a negative bonus.
    for (const Chain& c : {Chain{1, 5, 0}, Chain{2, 5, 1}, Chain{3, 5, 2}, Chain{4, 5, 3}, Chain{2, 7, 1},
                           Chain{3, 7, 2}, Chain{0, 5, 0}})
        EXPECT_EQ(HOSlotRules::chainBonus(c.chain, c.modifier), c.bonus) << c.chain << " at " << c.modifier;
    EXPECT_EQ(HOSlotRules::paymentText(5, 1, 0), "+ $5");
    EXPECT_EQ(HOSlotRules::paymentText(1234, 1, 0), "+ $1,234");
    EXPECT_EQ(HOSlotRules::paymentText(62, 3, 2), "+ $62\nCHAIN BONUS! + $2");
}

TEST_F(HOSlotRulesTest, wanted_text_counts_instances_or_found_items) {
    EXPECT_EQ(HOSlotRules::wantedText("key", 3, 1, 1), "key x3");
    EXPECT_EQ(HOSlotRules::wantedText("key", 1, 1, 1), "key");
    // With several items to find, the last argument is what remains: 6 in all less 4 left reads as
    // 2 found.
    EXPECT_EQ(HOSlotRules::wantedText("cup", 1, 6, 4), "Found : 2/6");
    EXPECT_EQ(HOSlotRules::wantedText("ship_QUOTE_s wheel", 1, 1, 1), "ship's wheel");
}

TEST_F(HOSlotRulesTest, anagrams_change_every_word_that_can_change_and_keep_its_letters) {
    for (int seed = 1; seed <= 30; ++seed) {
        rt::Random::shared().reseed(static_cast<std::uint64_t>(seed));
        const std::string text = HOSlotRules::searchText("Ink & Quill", 7);
        ASSERT_EQ(text.size(), 11u) << text;
        EXPECT_EQ(text.substr(3, 3), " & ") << text;
        EXPECT_NE(text.substr(0, 3), "ink") << text;
        EXPECT_EQ(sorted(text.substr(0, 3)), sorted("ink"));
        EXPECT_NE(text.substr(6), "quill") << text;
        EXPECT_EQ(sorted(text.substr(6)), sorted("quill"));
        // Long words keep their ends and move exactly three inner letters.
        const std::string w = HOSlotRules::anagramWord("telescope");
        EXPECT_EQ(w.front(), 't');
        EXPECT_EQ(w.back(), 'e');
        EXPECT_EQ(sorted(w), sorted("telescope"));
        // The apostrophe stays where it is.
        const std::string ship = HOSlotRules::searchText("ship_QUOTE_s wheel", 7);
        EXPECT_EQ(ship[4], '\'') << ship;
        EXPECT_EQ(sorted(ship.substr(0, 6)), sorted("ship's"));
    }
    // No different arrangement exists for these, so the word must come back as it is. In
    // "abbbbbbbc" the ends are fixed and the inner letters are all alike.
    for (const char* same : {"a", "aa", "zzzz", "abbbbbbbc", "'", ""}) EXPECT_EQ(HOSlotRules::anagramWord(same), same);
}

TEST_F(HOSlotRulesTest, mystery_words_hide_one_letter_up_to_seven_and_two_from_eight) {
    auto hidden = [](const std::string& s) { return std::count(s.begin(), s.end(), '_'); };
    for (int seed = 1; seed <= 30; ++seed) {
        rt::Random::shared().reseed(static_cast<std::uint64_t>(seed));
        const std::string text = HOSlotRules::searchText("Crystal Ball", 8);
        EXPECT_EQ(hidden(text.substr(0, 7)), 1) << text;
        EXPECT_EQ(hidden(text.substr(8)), 1) << text;
        EXPECT_EQ(hidden(HOSlotRules::mysteryWord("hourglass")), 2);
        EXPECT_EQ(hidden(HOSlotRules::mysteryWord("ox")), 0);
        const std::string ship = HOSlotRules::searchText("ship_QUOTE_s", 8);
        EXPECT_EQ(ship[4], '\'') << ship;
        // The quote token itself contains underscores, so a count of one also shows that it became
        // an apostrophe before the count.
        EXPECT_EQ(hidden(ship), 1);
    }
}

TEST_F(HOSlotRulesTest, pictures_are_turned_and_scaled_to_fit_a_slot) {
    struct Case {
        float w, h;
        bool rotated;
        float scale;
    };
    // The unturned rows fit a box 120 wide and 55 high with enlargement capped at 1.3: 200x100
    // takes the smaller of 0.6 and 0.55, and 300x40 takes 120/300. Tall narrow pictures are turned
    // and expected at scale 1, while 20x30 is not tall enough to turn.
    for (const Case& c :
         {Case{40, 100, true, 1}, Case{200, 100, false, 0.55f}, Case{30, 20, false, 1.3f}, Case{300, 40, false, 0.4f},
          Case{50, 60, false, 55.0f / 60}, Case{20, 90, true, 1}, Case{20, 30, false, 1.3f}}) {
        const HOSlotRules::Fit f = HOSlotRules::fitImage(c.w, c.h);
        EXPECT_EQ(f.rotated, c.rotated) << c.w << "x" << c.h;
        EXPECT_FLOAT_EQ(f.scale, c.scale) << c.w << "x" << c.h;
    }
}

TEST_F(HOSlotRulesTest, the_presentation_takes_the_first_row_that_applies) {
    struct Case {
        int search;
        bool useText;
        int r;
        Show show;
    };
    // Order matters where two rules apply. Search 31 with r 1 gives Picture, so r wins over the
    // search there, and 31 with useText still gives Silhouette, so that search wins over the text
    // flag.
    const Case cases[] = {{30, false, 0, Show::Plain},      {31, false, 0, Show::Silhouette},
                          {31, true, 0, Show::Silhouette},  {4, false, 0, Show::Negative},
                          {10, false, 0, Show::Half},       {33, true, 0, Show::Text},
                          {30, false, 1, Show::Picture},    {31, false, 1, Show::Picture},
                          {30, false, 2, Show::Silhouette}, {30, false, 3, Show::Text}};
    for (const Case& c : cases)
        EXPECT_EQ(HOSlotRules::presentation(c.search, c.useText, c.r), c.show) << c.search << " " << c.r;
}

}  // namespace
}  // namespace game::test
