/*
 * Checks how text tokens become scripted draws and how TGlobalClass then answers random requests
 * from them. The parser returns a flat list with repeats written out; pushed onto the static
 * queue, its draws are used up one by one by RandomRange. Because the queue and its error text are
 * static, the test that uses them resets all state before and after.
 */
#include "game/base/RandomScript.h"

#include "game/base/ResetAllState.h"

#include <gtest/gtest.h>

namespace game::test {
namespace {

using Draw = TGlobalClass::ScriptedDraw;
using Kind = Draw::Kind;

// Joins the draws into one line so that a list compares with a single string; an empty list gives
// "", which is what the refused rows expect.
std::string text(const std::vector<Draw>& draws) {
    std::string out;
    for (const Draw& d : draws)
        out += (out.empty() ? "" : " ") + (d.kind == Kind::Min   ? std::string("min")
                                           : d.kind == Kind::Max ? "max"
                                                                 : std::to_string(d.value));
    return out;
}

TEST(RandomScript, tokens_become_draws_in_order) {
    struct Case {
        std::vector<std::string> tokens;
        const char* draws;  // "" when refused
    };
    // A count repeats the whole comma list after it, so 2*1,min,4 gives six draws. One bad token
    // refuses everything: "1" followed by "bad" yields no draws, not one.
    const Case cases[] = {
        {{"3", "-2", "min", "max"}, "3 -2 min max"},
        {{"2*0,5"}, "0 5 0 5"},
        {{"1", "3*max", "7"}, "1 max max max 7"},
        {{"2*1,min,4"}, "1 min 4 1 min 4"},
        {{"x"}, ""},
        {{"1.5"}, ""},
        {{"0*1"}, ""},
        {{"2*"}, ""},
        {{"2*1,,3"}, ""},
        {{"*1"}, ""},
        {{"99999999999"}, ""},
        {{"1", "bad"}, ""},
    };
    for (const Case& c : cases) {
        std::string error;
        const auto draws = RandomScript::parse(c.tokens, &error);
        EXPECT_EQ(text(draws), c.draws) << c.tokens.back();
        EXPECT_EQ(error.empty(), *c.draws != '\0') << c.tokens.back();
    }
}

TEST(RandomScript, laid_draws_answer_in_turn_and_a_number_out_of_range_is_reported) {
    resetAllState();
    std::string error;
    for (const Draw& d : RandomScript::parse({"min", "max", "4", "9"}, &error))
        TGlobalClass::scriptedDraws.push_back(d);
    EXPECT_EQ(TGlobalClass::RandomRange(2, 6), 2);
    EXPECT_EQ(TGlobalClass::RandomRange(2, 6), 6);
    // A look-only draw takes none of the laid answers.
    (void)TGlobalClass::CosmeticRange(1, 2);
    EXPECT_EQ(TGlobalClass::RandomRange(2, 6), 4);
    EXPECT_TRUE(TGlobalClass::scriptedDrawError.empty());
    // The fourth draw, 9, lies outside 2 to 6: the call still answers, with the upper end 6, and
    // leaves the error text that names the 9.
    EXPECT_EQ(TGlobalClass::RandomRange(2, 6), 6);
    EXPECT_NE(TGlobalClass::scriptedDrawError.find("9"), std::string::npos);
    resetAllState();
}

}  // namespace
}  // namespace game::test
