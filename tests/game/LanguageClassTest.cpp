/*
 * Feeds small text tables to LanguageClass and checks what Loc gives back, then checks how
 * ButtonID captions follow the table. Both keep their data in static state, so the fixture resets
 * them before and after a test; otherwise captions fixed by one test would carry over into the
 * next. A key that has no entry comes back in square brackets.
 */
#include "game/ButtonID.h"
#include "game/LanguageClass.h"

#include <gtest/gtest.h>

namespace {

class LanguageClassTest : public testing::Test {
protected:
    void SetUp() override {
        game::LanguageClass::reset();
        game::ButtonID::reset();
    }
    void TearDown() override {
        game::LanguageClass::reset();
        game::ButtonID::reset();
    }
};

TEST_F(LanguageClassTest, reads_the_table_format) {
    EXPECT_EQ(game::LanguageClass::Loc("Yes"), "[Yes]");  // before the file arrives
    // The rows mix three line endings: CR LF, LF, and a lone CR after current_coins. In easy_info
    // the file holds a backslash and an n, which Loc returns as a real line break. The purchase
    // row shows that only the first comma splits a line.
    game::LanguageClass::buildTable(
        "Key,value\r\n"
        "Yes,Yes\r\n"
        "purchase_thank_info,If you have any issues regarding this purchase, please do email us!\n"
        "quoted,\"Hello there\"\n"
        "tail_quote,Hello\"\n"
        "\n"
        "current_coins,Current Coins: \r"
        "easy_info,Unlimited Time!\\nEarn 1x Score\n"
        "no comma here\n"
        "empty,\n"
        "dup,first\n"
        "dup,second");
    struct Case {
        const char* key;
        const char* text;
    } cases[] = {
        {"Yes", "Yes"},
        {"purchase_thank_info", "If you have any issues regarding this purchase, please do email us!"},
        {"quoted", "Hello there"},
        {"tail_quote", "Hello"},
        {"current_coins", "Current Coins: "},
        {"easy_info", "Unlimited Time!\nEarn 1x Score"},
        {"empty", ""},
        {"dup", "second"},
        {"Key", "[Key]"},  // the header is never an entry
        {"no comma here", "[no comma here]"},
        {"missing", "[missing]"},
    };
    for (const auto& c : cases) EXPECT_EQ(game::LanguageClass::Loc(c.key), c.text) << c.key;
}

TEST_F(LanguageClassTest, button_ids_take_their_captions_once) {
    EXPECT_EQ(game::ButtonID::YES_BUTTON, "[Yes]");
    game::LanguageClass::buildTable("Key,value\nYes,Yes\neasy_title,EASY\nNext Arrow,Next Arrow\n");
    EXPECT_EQ(game::ButtonID::YES_BUTTON, "Yes");
    EXPECT_EQ(game::ButtonID::EASY_MODE, "EASY");
    EXPECT_EQ(game::ButtonID::NEXT_ARROW, game::ButtonID::EXTRAS_NEXTARROW);
    EXPECT_EQ(game::ButtonID::NO_BUTTON, "[No]");  // absent from this table
    // A second table changes what Loc would return for Yes, but the caption already taken stays.
    game::LanguageClass::buildTable("Key,value\nYes,Oui\n");
    EXPECT_EQ(game::ButtonID::YES_BUTTON, "Yes");  // fixed at the first table
    EXPECT_EQ(game::ButtonID::table().size(), 72u);
}

}  // namespace
