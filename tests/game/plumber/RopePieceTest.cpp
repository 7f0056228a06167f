/*
 * Checks which sides a single rope piece opens after each turn, and how the kind it is dealt
 * follows from the level. RopeChances turns the level into bands, and reset draws a roll that
 * falls into one of them, then a step for the rotation. Both draws are scripted here, so each band
 * edge can be hit exactly.
 */
#include "game/plumber/RopePiece.h"

#include "game/plumber/RopeFixture.h"

#include <gtest/gtest.h>

namespace game::test {
namespace {

using plumber::RopeChances;
using plumber::RopePiece;

// Sides as a word: U L D R for the open ones.
std::string sides(const RopePiece& p) {
    std::string s;
    for (int side = 0; side < 4; ++side)
        if (p.opens(side)) s += "ULDR"[side];
    return s;
}

TEST(RopePieceTest, openings_by_kind_and_step) {
    struct Row {
        int type;
        const char* steps[4];
    };
    // Each turn moves the openings a quarter clockwise, L to U to R to D. The words keep the order
    // in which sides builds them, so UR matches and RU would not.
    const Row table[] = {
        {RopePiece::TWO90, {"UL", "UR", "DR", "LD"}},     {RopePiece::TWO180, {"LR", "UD", "LR", "UD"}},
        {RopePiece::THREE, {"ULR", "UDR", "LDR", "ULD"}}, {RopePiece::FOUR, {"ULDR", "ULDR", "ULDR", "ULDR"}},
        {RopePiece::ONE, {"L", "U", "R", "D"}},           {RopePiece::CLOGGED, {"", "", "", ""}},
    };
    for (const Row& row : table) {
        RopePiece p;
        p.set(row.type, 0);
        // Eight turns make two full rounds, which shows rot going from 3 back to 0.
        for (int turn = 0; turn < 8; ++turn) {
            EXPECT_EQ(sides(p), row.steps[turn % 4]) << "kind " << row.type << " after " << turn << " turns";
            EXPECT_EQ(p.rot, turn % 4);
            p.turn();
        }
    }
}

TEST(RopePieceTest, deals_by_level) {
    // Each draw: the 1..100 roll, then the step.
    struct Row {
        int level;
        int one, plus;
        std::vector<std::pair<int, int>> rollToKind;
    };
    // The first three kinds take 30 rolls each, FOUR the next plus rolls and ONE the rest, with
    // one = level / 5 and plus = 10 - one. Level 14 gives 2 and 8, so 98 is still FOUR and 99 is
    // ONE. At level 60 plus is -2, yet 90 stays THREE.
    const Row table[] = {
        {0,
         0,
         10,
         {{1, RopePiece::TWO90},
          {30, RopePiece::TWO90},
          {31, RopePiece::TWO180},
          {60, RopePiece::TWO180},
          {61, RopePiece::THREE},
          {90, RopePiece::THREE},
          {91, RopePiece::FOUR},
          {100, RopePiece::FOUR}}},
        {4, 0, 10, {{100, RopePiece::FOUR}}},
        {-3, 0, 10, {{100, RopePiece::FOUR}}},
        {5, 1, 9, {{99, RopePiece::FOUR}, {100, RopePiece::ONE}}},
        {14, 2, 8, {{98, RopePiece::FOUR}, {99, RopePiece::ONE}}},
        {49, 9, 1, {{91, RopePiece::FOUR}, {92, RopePiece::ONE}}},
        {50, 10, 0, {{90, RopePiece::THREE}, {91, RopePiece::ONE}, {100, RopePiece::ONE}}},
        {60, 12, -2, {{90, RopePiece::THREE}, {91, RopePiece::ONE}}},
    };
    for (const Row& row : table) {
        const RopeChances ch = RopeChances::forLevel(row.level);
        EXPECT_EQ(ch.one, row.one) << row.level;
        EXPECT_EQ(ch.plus, row.plus) << row.level;
        EXPECT_EQ(ch.l + ch.normal + ch.t, 90);
        for (const auto& [roll, kind] : row.rollToKind) {
            ScriptedRopeRandom random;
            random.script = {roll, 2};
            RopePiece p;
            // The piece starts out used, so a field that reset leaves alone shows up below.
            p.set(RopePiece::TWO90, 1);
            p.colour = RopePiece::Colour::Orange;
            p.burnt = true;
            p.active = false;
            p.toBeDestroyed = true;
            p.isEmpty = true;
            p.reset(ch, random);
            EXPECT_EQ(p.type, kind) << "level " << row.level << " roll " << roll;
            EXPECT_EQ(p.rot, 2);
            // The board tests script their refills in pairs, so a third draw here would shift
            // every piece after the first.
            EXPECT_EQ(random.draws, 2);
            // A fresh deal is in play, unmarked and white, whatever it replaced.
            EXPECT_TRUE(p.active);
            EXPECT_FALSE(p.toBeDestroyed);
            EXPECT_FALSE(p.burnt);
            EXPECT_TRUE(p.isEmpty) << "the refill clears it";
            EXPECT_EQ(p.texture(), std::string(RopePiece::tileName[static_cast<std::size_t>(kind)]) + "_white");
        }
    }
}

}  // namespace
}  // namespace game::test
