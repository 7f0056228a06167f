/*
 * Plays short games on a rope board and compares what its listener hears, and when, with times
 * worked out by hand. A test lays rows of two-character words, a kind letter and a turn digit per
 * cell, taps cells at stage points and moves the board's own clock with advance, so no real time
 * passes. RecordingRopeListener stamps burns with board->now(), so its board pointer has to be set
 * before the clock moves. Draws come from a script first and then from a fixed seed, which keeps
 * refills repeatable.
 */
#include "game/plumber/RopeBoard.h"

#include "game/plumber/FireworksRules.h"
#include "game/plumber/RopeFixture.h"

#include <gtest/gtest.h>

namespace game::test {
namespace {

using plumber::FireworksRules;
using plumber::RopeBoard;
using Cell = RopeBoard::Cell;

constexpr double kEps = 1e-6;

// The stage point at the centre of a cell.
std::pair<float, float> centre(Cell cell) {
    return {RopeBoard::BOARD_X + 64.0f * static_cast<float>(cell.c),
            RopeBoard::BOARD_Y + 64.0f * static_cast<float>(cell.r)};
}

int count(const std::vector<std::string>& rows, char colour) {
    int n = 0;
    for (const std::string& w : rows) n += static_cast<int>(std::count(w.begin(), w.end(), colour));
    return n;
}

class RopeBoardTest : public ::testing::Test {
protected:
    void SetUp() override { heard.board = &board; }
    // A refused word fails the test, but ASSERT_EQ returns from this helper only; the calling test
    // goes on.
    void lay(const std::vector<std::string>& rows) { ASSERT_EQ(board.lay(rows), ""); }
    // Takes an absolute board time, not a step. The extra kEps carries the clock just past an
    // event due at exactly t.
    void runTo(double t) { board.advance(t + kEps - board.now()); }
    void tap(Cell cell) {
        const auto [x, y] = centre(cell);
        board.tapStage(x, y);
    }

    // The board is handed both members above it, so they are declared first: built before it and
    // destroyed after it.
    ScriptedRopeRandom random;
    RecordingRopeListener heard;
    RopeBoard board{random, &heard};
};

TEST_F(RopeBoardTest, burn_timelines) {
    struct Tap {
        double at;
        Cell cell;
    };
    struct Burnt {
        Cell cell;
        double at;
    };
    struct Move {
        Cell cell;
        double seconds;
    };
    struct Case {
        const char* what;
        std::vector<RopeCellWord> pieces;
        std::vector<Tap> taps;
        std::deque<int> script;
        double until;
        // A sample of cells, while pieces_burnt holds the full count. A cell may be listed twice
        // when its refill burns too.
        std::vector<Burnt> burnt;
        // Points, rockets and board time of every burn's end.
        std::vector<RecordingRopeListener::Burn> burns;
        std::vector<int> rockets;
        int pieces_burnt;
        std::vector<Move> slides = {};
        std::vector<Move> falls = {};
        std::vector<std::string> finalLayout = {};
    };
    // A lone column of six is lit at 1.1 s, its bottom piece burns at 1.2, the top one five steps
    // later at 1.7, and the burn ends 0.3 s after that, at 2.0. Side pieces stretch this: with row
    // 0 joined on, {0, 8} burns at 2.5 and the end moves to 2.8. A new piece falls for 0.3 s plus
    // 0.2 s for each new piece below it, so the top one of six takes 1.3 s.
    const Case cases[] = {
        {"one column: the fire climbs a piece per 0.1 s, one rocket 0.3 s after the top piece",
         column0(),
         {},
         {},
         2.05,
         {{{5, 0}, 1.2}, {{4, 0}, 1.3}, {{1, 0}, 1.6}, {{0, 0}, 1.7}},
         {{2, 1, 2.0}},
         {0},
         6},
        {"three rockets, then the refill deals the same shape again: a chain",
         {{0, 2, "L1"},
          {0, 3, "X0"},
          {0, 4, "L0"},
          {1, 3, "S1"},
          {2, 3, "S1"},
          {3, 3, "S1"},
          {4, 3, "S1"},
          {5, 3, "S1"}},
         {},
         // Three rocket pictures, then column 2's new top piece, column 3's six, column 4's one.
         {1, 1, 1, 1, 1, 95, 0, 40, 1, 40, 1, 40, 1, 40, 1, 40, 1, 1, 0},
         6.0,
         {{{5, 3}, 1.2}, {{0, 3}, 1.7}, {{0, 2}, 1.8}, {{0, 4}, 1.8}, {{5, 3}, 4.6}},
         {{9, 3, 2.1}, {13, 3, 5.5}},
         {4, 2, 3, 4, 2, 3},
         16,
         {},
         {{{0, 2}, 0.3}, {{0, 3}, 1.3}, {{5, 3}, 0.3}, {{0, 4}, 0.3}}},
        {"a turn that breaks the pending path: nothing burns", column0(), {{0.5, {2, 0}}}, {}, 5.0, {}, {}, {}, 0},
        {"a turned cross keeps the path, lit 1.1 s after the tap",
         column0({{2, 0, "X0"}, {2, 1, "S1"}}),
         {{0.5, {2, 0}}},
         {},
         3.0,
         {{{5, 0}, 1.7}, {{0, 0}, 2.2}},
         {{2, 1, 2.5}},
         {0},
         6},
        {"a tap on a yellow piece while pending: lit at the first check's time",
         column0({{0, 1, "S1"}}),
         {{0.5, {0, 1}}},
         {},
         2.05,
         {{{5, 0}, 1.2}, {{0, 0}, 1.7}},
         {{2, 1, 2.0}},
         {0},
         6},
        {"a piece turned into the burning network burns with it; the end waits; a marked piece ignores taps",
         column0({{0, 0, "T1"}}),
         {{1.25, {0, 1}}, {1.25, {3, 0}}},
         {},
         2.85,
         {{{0, 0}, 1.7}, {{0, 1}, 1.8}, {{0, 8}, 2.5}, {{3, 0}, 1.4}},
         {{2, 1, 2.8}},
         {0},
         14},
        {"two fires in one network: lit together, one end for both",
         column0({{5, 0, "T1"}, {5, 1, "L3"}}),
         {},
         {},
         2.05,
         {{{5, 0}, 1.2}, {{5, 1}, 1.2}, {{0, 0}, 1.7}},
         {{2, 1, 2.0}},
         {0},
         7},
        {"rows 3 and 4 of a column burn: the three above slide two rows, two new pieces fall in",
         {{0, 0, "S1"},
          {1, 0, "S1"},
          {2, 0, "S1"},
          {3, 0, "L1"},
          {3, 1, "L3"},
          {4, 1, "L0"},
          {4, 0, "L2"},
          {5, 0, "S1"}},
         {},
         // The rocket's picture, column 0's six new pieces, column 1's two: all horizontal.
         {1, 40, 0, 40, 0, 40, 0, 40, 0, 40, 0, 40, 0, 40, 0, 40, 0},
         4.0,
         {{{5, 0}, 1.2}, {{4, 1}, 1.4}, {{3, 1}, 1.5}, {{0, 0}, 1.9}},
         {{2, 1, 2.2}},
         {0},
         8,
         {{{2, 1}, 0.228}, {{3, 1}, 0.228}, {{4, 1}, 0.228}},
         {{{0, 0}, 1.3}, {{5, 0}, 0.3}, {{0, 1}, 0.5}, {{1, 1}, 0.3}},
         ropeRows({})},
    };
    for (const Case& k : cases) {
        ScriptedRopeRandom rnd;
        RecordingRopeListener rec;
        RopeBoard b(rnd, &rec);
        rec.board = &b;
        ASSERT_EQ(b.lay(ropeRows(k.pieces)), "") << k.what;
        rnd.script = k.script;
        for (const Tap& t : k.taps) {
            // Taps have to be listed in time order, since the step is what is left from the
            // board's clock; two at 1.25 s give a second step of zero.
            b.advance(t.at - b.now());
            const auto [x, y] = centre(t.cell);
            const int rot = b.at(t.cell).rot;
            b.tapStage(x, y);
            // Only a launched burn locks its pieces. A pending path can still be turned and
            // broken, as in the row tapped at 0.5 s, so both flags must hold before the turn is
            // compared.
            if (b.at(t.cell).toBeDestroyed && b.launching) {
                EXPECT_EQ(b.at(t.cell).rot, rot) << k.what << ": a marked piece ignores taps while it burns";
            }
        }
        // No kEps is added, so until has to lie past the last expected event: 2.05 for a burn that
        // ends at 2.0.
        b.advance(k.until - b.now());
        for (const Burnt& e : k.burnt) {
            // Cell and time are matched together, as {5, 3} burns at 1.2 and again at 4.6 in the
            // chain row. Without a match, at stays -1 and fails below.
            double at = -1;
            for (const auto& t : rec.burnt)
                if (t.r == e.cell.r && t.c == e.cell.c && std::abs(t.at - e.at) < kEps) at = t.at;
            EXPECT_NEAR(at, e.at, kEps) << k.what << ": piece " << e.cell.r << "," << e.cell.c;
        }
        ASSERT_EQ(rec.burns.size(), k.burns.size()) << k.what;
        for (std::size_t i = 0; i < k.burns.size(); ++i) {
            EXPECT_EQ(rec.burns[i].points, k.burns[i].points) << k.what << " burn " << i;
            EXPECT_EQ(rec.burns[i].rockets, k.burns[i].rockets) << k.what << " burn " << i;
            EXPECT_NEAR(rec.burns[i].at, k.burns[i].at, kEps) << k.what << " burn " << i;
        }
        // Order counts: each burn of the chain row reports column 4, then 2, then 3, although the
        // top piece of column 3 burns before the other two.
        EXPECT_EQ(rec.rockets, k.rockets) << k.what;
        EXPECT_EQ(static_cast<int>(rec.burnt.size()), k.pieces_burnt) << k.what;
        for (const Move& m : k.slides) {
            bool seen = false;
            for (const auto& s : rec.slides)
                seen |= s.r == m.cell.r && s.c == m.cell.c && std::abs(s.seconds - m.seconds) < kEps;
            EXPECT_TRUE(seen) << k.what << ": slide of " << m.cell.r << "," << m.cell.c;
        }
        for (const Move& m : k.falls) {
            bool seen = false;
            for (const auto& s : rec.falls)
                seen |= s.r == m.cell.r && s.c == m.cell.c && std::abs(s.seconds - m.seconds) < kEps;
            EXPECT_TRUE(seen) << k.what << ": fall of " << m.cell.r << "," << m.cell.c;
        }
        if (!k.finalLayout.empty()) {
            EXPECT_EQ(b.layout(), k.finalLayout) << k.what;
            EXPECT_EQ(count(b.colours(), 'W'), 54) << k.what;
            EXPECT_EQ(b.tweensLeft(), 0);
        }
        // The lambda sums the expected points on the spot, so the score must hold the burns and
        // nothing else: 9 + 13 = 22 for the chain row.
        EXPECT_EQ(b.score, [&] {
            int s = 0;
            for (const auto& e : k.burns) s += e.points;
            return s;
        }()) << k.what;
        if (k.burns.empty()) {
            EXPECT_FALSE(b.matched) << k.what;
        }
    }
}

TEST_F(RopeBoardTest, colours_of_a_check) {
    // Column 0 a path; column 2 reaches a rocket only; column 4 a fire only; column 6 neither.
    lay(ropeRows(column0({{0, 2, "S1"}, {1, 2, "S1"}, {5, 4, "S1"}, {4, 4, "S1"}, {2, 6, "S1"}})));
    // Rockets sit above row 0 and fires below row 5. G marks a whole path, Y pieces joined to a
    // rocket only, R pieces joined to a fire only, and W the rest.
    const std::vector<std::string> colours = board.colours();
    EXPECT_EQ(colours[0].substr(0, 7), "GWYWWWW");
    EXPECT_EQ(colours[1].substr(0, 7), "GWYWWWW");
    EXPECT_EQ(colours[2].substr(0, 7), "GWWWWWW");
    EXPECT_EQ(colours[4].substr(0, 7), "GWWWRWW");
    EXPECT_EQ(colours[5].substr(0, 7), "GWWWRWW");
    EXPECT_TRUE(board.matched);
    EXPECT_EQ(board.destroyCount, 6);
    runTo(1.15);
    EXPECT_EQ(count(board.colours(), 'O'), 6) << "lit at 1.1 s, nothing burnt before 1.2 s";
}

TEST_F(RopeBoardTest, the_tutorial_board_closes_one_path_with_two_taps) {
    std::vector<std::string> rows(FireworksRules::tutorialRows.begin(), FireworksRules::tutorialRows.end());
    lay(rows);
    std::vector<std::string> keys;
    // The gate gets a row_column key for each tap and decides before the piece turns. Refused keys
    // are recorded too, so all three taps can be checked in order.
    board.gate = [&keys](const std::string& key) {
        keys.push_back(key);
        return key == "2_4" || key == "2_3";
    };
    EXPECT_EQ(count(board.colours(), 'G'), 0);
    tap({1, 1});
    EXPECT_EQ(board.at(1, 1).rot, 2) << "refused by the gate";
    tap({2, 4});
    EXPECT_EQ(count(board.colours(), 'G'), 0);
    tap({2, 3});
    EXPECT_EQ(keys, (std::vector<std::string>{"1_1", "2_4", "2_3"}));
    EXPECT_EQ(count(board.colours(), 'G'), 16);
    EXPECT_EQ(board.colours()[5][4], 'G');
    EXPECT_EQ(board.colours()[0][3], 'G');
    // Two entries for three taps: the refused one reports no action.
    EXPECT_EQ(heard.actions, (std::vector<std::string>{"tap_rope", "tap_rope"}));
    runTo(4);
    EXPECT_EQ(heard.rockets, std::vector<int>{3});
    ASSERT_EQ(heard.burns.size(), 1u);
    EXPECT_EQ(heard.burns[0].points, 2);
    EXPECT_EQ(heard.actions.back(), "rocket_launched");
}

TEST_F(RopeBoardTest, taps_map_to_cells_and_refused_taps_do_nothing) {
    lay(ropeRows({}));
    struct Row {
        float x, y;
        Cell cell;
    };
    // Column 0 runs from 323 up to but not including 387, 32 either side of its centre. The
    // expected cells drop the fraction towards zero, so a point less than one cell outside the top
    // left still maps to 0: (300 - 323) / 64 is -0.36, giving 0, while (258 - 323) / 64 is -1.02,
    // giving -1.
    const Row table[] = {
        {355, 175, {0, 0}}, {323, 143, {0, 0}}, {386.9f, 206.9f, {0, 0}}, {387, 207, {1, 1}}, {611, 303, {2, 4}},
        {898, 526, {5, 8}}, {300, 100, {0, 0}}, {258, 79, {-1, -1}},      {900, 527, {6, 9}},
    };
    for (const Row& r : table) EXPECT_EQ(RopeBoard::cellAtStage(r.x, r.y), r.cell) << r.x << "," << r.y;
    EXPECT_EQ(RopeBoard::keyOf({2, 4}), "2_4");
    EXPECT_FALSE(board.tapStage(900, 527));
    EXPECT_FALSE(board.tapStage(1e30f, -1e30f));
    EXPECT_TRUE(heard.actions.empty());
    board.combo = true;
    EXPECT_TRUE(board.tapStage(611, 303));
    EXPECT_FALSE(board.combo) << "a tap clears the chain";
    EXPECT_EQ(board.layout()[2].substr(8, 2), "S1");
}

TEST_F(RopeBoardTest, a_bad_word_names_its_row_and_leaves_the_board) {
    lay(ropeRows(column0()));
    const std::vector<std::string> before = board.layout();
    struct Row {
        std::vector<std::string> rows;
        const char* says;
    };
    std::vector<std::string> shortRow = ropeRows({}), badLetter = ropeRows({}), badStep = ropeRows({});
    shortRow[3] = "S0S0";
    badLetter[1][4] = 'Q';
    badStep[4][1] = '7';
    const Row table[] = {
        {shortRow, "row 3: bad word \"S0S0\""},
        {badLetter, "row 1: bad word"},
        {badStep, "row 4: bad word"},
        {{"S0"}, "needs 6 rows"},
    };
    // The layout is compared after each refusal, so good rows ahead of the bad one must not have
    // been taken over.
    for (const Row& r : table) {
        const std::string err = board.lay(r.rows);
        EXPECT_NE(err.find(r.says), std::string::npos) << err;
        EXPECT_EQ(board.layout(), before);
    }
}

TEST_F(RopeBoardTest, a_built_board_holds_no_path) {
    // The first deal: every piece a vertical straight, a path in every column.
    for (int i = 0; i < 54; ++i) random.script.insert(random.script.end(), {40, 1});
    board.build(0);
    EXPECT_GE(board.deals, 2);
    EXPECT_EQ(count(board.colours(), 'G'), 0);
    EXPECT_FALSE(board.matched);

    // A source that only ever deals paths: the build gives up dealing and turns the fires away.
    ScriptedRopeRandom stuck;
    // Serves both draws: as the roll it gives a straight, and clamped to the top step it stands
    // that straight upright.
    stuck.always = 40;
    RopeBoard b(stuck);
    b.build(0);
    EXPECT_EQ(b.deals, RopeBoard::kMaxDeals);
    EXPECT_FALSE(b.checkAll(false));
}

TEST_F(RopeBoardTest, an_ended_play_checks_no_more) {
    bool over = false;
    board.ended = [&over] { return over; };
    lay(ropeRows({}));
    // Switched on after the laying, so only the taps meet an ended play. In a running one, these
    // six would stand column 0 upright and close a path.
    over = true;
    tap({0, 0});
    tap({1, 0});
    tap({2, 0});
    tap({3, 0});
    tap({4, 0});
    tap({5, 0});
    EXPECT_FALSE(board.matched);
    EXPECT_FALSE(board.checkAll());
    runTo(5);
    EXPECT_TRUE(heard.burns.empty());
}

TEST(RopeBoardPoints, points_per_burn) {
    // Both tables are indexed by the number of rockets. The chain values are not just the others
    // times 1.5: 12 for four rockets becomes 19, not 18.
    const int afterTap[] = {0, 2, 4, 9, 12, 17, 21, 26, 32, 37};
    const int chain[] = {0, 3, 6, 13, 19, 25, 32, 39, 48, 56};
    for (int n = 0; n <= 9; ++n) {
        EXPECT_EQ(RopeBoard::pointsFor(n, false), afterTap[n]) << n;
        EXPECT_EQ(RopeBoard::pointsFor(n, true), chain[n]) << n;
    }
}

}  // namespace
}  // namespace game::test
