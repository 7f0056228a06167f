/*
 * Drives a hex board from outside: the tests lay rows of text, touch cells, release and advance
 * the clock, then compare the board with the events a recording listener received. A released
 * chain of three or more clears its tiles or breaks their overlays, the tiles above fall, and the
 * refill comes 0.4 s later. Once the last tile has landed the board looks for a move and
 * reshuffles if there is none. Random answers are scripted, so a test that checks new tiles queues
 * them in the order the refill draws them.
 */
#include "game/match3hex/HexBoard.h"

#include "game/match3hex/HexFixture.h"
#include "game/match3hex/HoneyGameRules.h"

#include <gtest/gtest.h>

namespace game::test {
namespace {

using match3hex::HexBoard;
using match3hex::HexCell;

// The first game's board, with columns 8 and 9 laid as "12".
std::vector<std::string> tutorialRows() {
    std::vector<std::string> rows;
    for (const auto& row : match3hex::HoneyGameRules::honeyMatchableTiles) {
        std::string w;
        // One character per kind, so this holds for kinds 0 to 9. Eight table columns plus the two
        // added below make the ten a row needs.
        for (int k : row) w += static_cast<char>('0' + k);
        rows.push_back(w + "12");
    }
    return rows;
}

class HexBoardTest : public ::testing::Test {
protected:
    // With this off the refill draws one number per new tile, its kind. Switched on, it draws a
    // second for the overlay, which would shift a script made of kinds alone.
    void SetUp() override { board.enableFrozen = false; }
    // A failed ASSERT leaves this helper but not the calling test, which then goes on with the
    // board it had.
    void lay(const std::vector<std::string>& rows) { ASSERT_EQ(board.lay(rows), ""); }
    void drag(std::initializer_list<HexCell> cells) {
        for (const HexCell& c : cells) board.touchCell(c);
    }
    void chain(std::initializer_list<HexCell> cells) {
        drag(cells);
        board.release();
    }
    // Advances in frames of 1/100 s up to board time t.
    void runTo(double t) {
        // The extra microsecond absorbs the rounding of many summed frames, so an event due
        // exactly at t has happened on return. The last frame is cut to the time left.
        t += 1e-6;
        while (board.now() < t) board.advance(std::min(0.01, t - board.now()));
    }

    // Declared ahead of the board, which is built with both: members are constructed in
    // declaration order and destroyed in reverse.
    ScriptedHexRandom random;
    RecordingHexListener heard;
    HexBoard board{random, &heard};
};

TEST_F(HexBoardTest, chain_scripts_on_the_tutorial_board) {
    // Cells are {column, row}, whereas laid text is indexed [row][column]. The chain is the
    // selection expected just before release.
    struct Script {
        const char* what;
        bool honeyOnly;
        std::vector<HexCell> touches;
        std::vector<HexCell> chain;
    };
    const Script scripts[] = {
        {"the honey group of four", true, {{3, 3}, {3, 2}, {3, 1}, {4, 1}}, {{3, 3}, {3, 2}, {3, 1}, {4, 1}}},
        {"back onto the second-to-last shortens by one", true, {{3, 3}, {3, 2}, {3, 1}, {3, 2}}, {{3, 3}, {3, 2}}},
        {"back twice", true, {{3, 3}, {3, 2}, {3, 1}, {3, 2}, {3, 3}}, {{3, 3}}},
        {"onto the first cell of three does nothing", true, {{3, 3}, {3, 2}, {3, 1}, {3, 3}}, {{3, 3}, {3, 2}, {3, 1}}},
        {"honey out of reach is ignored", true, {{3, 3}, {1, 4}}, {{3, 3}}},
        {"a skipped cell is no neighbour", true, {{3, 3}, {3, 1}}, {{3, 3}}},
        {"a drag starting on a flower, while the tutorial shows", true, {{1, 1}, {1, 2}}, {}},
        {"the flower pair, once the tutorial has gone", false, {{1, 1}, {1, 2}}, {{1, 1}, {1, 2}}},
        {"another kind ends nothing, the chain goes on after it", false, {{1, 1}, {2, 1}, {1, 2}}, {{1, 1}, {1, 2}}},
        {"the same cell twice", true, {{3, 3}, {3, 3}}, {{3, 3}}},
    };
    // A new board and listener per script keep one script's selection and cleared tiles out of the
    // next. The honeyOnly callback refers to s, which outlives b.
    for (const Script& s : scripts) {
        RecordingHexListener rec;
        HexBoard b(random, &rec);
        ASSERT_EQ(b.lay(tutorialRows()), "");
        b.honeyOnly = [&s] { return s.honeyOnly; };
        for (const HexCell& c : s.touches) b.touchCell(c);
        EXPECT_EQ(b.chain(), s.chain) << s.what;
        // Looks at the whole board, so a cell that left the chain but kept its selected mark is
        // caught as well.
        for (int r = 0; r < HexBoard::ROWS; ++r)
            for (int c = 0; c < HexBoard::COLS; ++c)
                EXPECT_EQ(b.at({c, r}).selected,
                          std::find(s.chain.begin(), s.chain.end(), HexCell{c, r}) != s.chain.end())
                    << s.what << " at " << c << "," << r;
        b.release();
        EXPECT_TRUE(b.chain().empty()) << s.what;
        EXPECT_EQ(b.lastSelectedX, -1) << s.what;
        // Only a chain of three or more clears.
        EXPECT_EQ(rec.cleared.size(), s.chain.size() >= 3 ? s.chain.size() : 0) << s.what;
    }
}

TEST_F(HexBoardTest, clear_gravity_and_refill_land_on_time) {
    lay(tutorialRows());
    // Ids are read before the chain is played, because tiles change cells afterwards. Row 0 is the
    // top: one tile sits above the cleared rows 1 to 3 of column 3, and one above row 1 of column
    // 4.
    const int fallen3 = board.tileId({3, 0}), fallen4 = board.tileId({4, 0});
    const std::vector<int> honey = {board.tileId({3, 3}), board.tileId({3, 2}), board.tileId({3, 1}),
                                    board.tileId({4, 1})};
    random.script = {1, 2, 3, 4};
    chain({{3, 3}, {3, 2}, {3, 1}, {4, 1}});

    EXPECT_EQ(heard.cleared, honey) << "cleared in chain order";
    EXPECT_EQ(heard.targets, honey);
    // Gravity at once: each tile falls by its gap after 0.4 s.
    ASSERT_EQ(heard.falls.size(), 2u);
    EXPECT_EQ(heard.falls[0].id, fallen3);
    EXPECT_EQ(heard.falls[0].to, (HexCell{3, 3}));
    EXPECT_DOUBLE_EQ(heard.falls[0].delay, 0.4);
    // 0.2 + 0.1 * 3 for a gap of three; column 4 has a gap of one and takes 0.3.
    EXPECT_DOUBLE_EQ(heard.falls[0].duration, 0.5);
    EXPECT_EQ(heard.falls[1].id, fallen4);
    EXPECT_DOUBLE_EQ(heard.falls[1].duration, 0.3);
    // The tile belongs to its new cell at once, long before it lands. Until then the dropping flag
    // marks it as still on its way.
    EXPECT_EQ(board.tileId({3, 3}), fallen3);
    EXPECT_TRUE(board.at({3, 3}).dropping);
    for (int r = 0; r < 3; ++r) EXPECT_TRUE(board.at({3, r}).empty) << "the gap gathers at the top";

    // A falling tile takes no touch.
    board.touchCell(HexCell{3, 3});
    EXPECT_TRUE(board.chain().empty());

    runTo(0.39);
    EXPECT_EQ(heard.falls.size(), 2u) << "no refill before 0.4 s";
    runTo(0.4);
    // The refill: columns in order, each bottom-up; k-th new tile after 0.2 k s, all of a
    // column in 0.2 + 0.1 (lowest empty row + 1) s.
    ASSERT_EQ(heard.falls.size(), 6u);
    struct New {
        HexCell to;
        double delay, duration;
        int type;
    };
    // In column 3 the lowest empty row is 2, so its tiles take 0.2 + 0.1 * 3 = 0.5 s; in column 4
    // it is row 0, giving 0.3. The delay count starts again with each column, which puts (4,0)
    // back at 0.2.
    const New news[] = {{{3, 2}, 0.2, 0.5, 1}, {{3, 1}, 0.4, 0.5, 2}, {{3, 0}, 0.6, 0.5, 3}, {{4, 0}, 0.2, 0.3, 4}};
    for (std::size_t i = 0; i < 4; ++i) {
        const auto& f = heard.falls[i + 2];
        EXPECT_TRUE(f.refill);
        EXPECT_EQ(f.to, news[i].to);
        EXPECT_DOUBLE_EQ(f.delay, news[i].delay);
        EXPECT_DOUBLE_EQ(f.duration, news[i].duration);
        EXPECT_EQ(board.at(news[i].to).type, news[i].type);
    }
    // Counts the new tiles alone: the two gravity falls are also still under way at this moment.
    EXPECT_EQ(board.dropsLeft, 4);

    // Worked through, (3,0) lands last at 0.4 + 0.6 + 0.5 = 1.5, and the old tile at (3,3) lands
    // together with the new one at (4,0), both at 0.9.
    struct Landing {
        double at;
        std::vector<HexCell> cells;
    };
    // Gravity lands at 0.4 + 0.2 + 0.1 gap; new tiles at 0.4 + delay + duration.
    for (const Landing& l : {Landing{0.7, {{4, 1}}}, Landing{0.9, {{3, 3}, {4, 0}}}, Landing{1.1, {{3, 2}}},
                             Landing{1.3, {{3, 1}}}, Landing{1.5, {{3, 0}}}}) {
        runTo(l.at - 0.005);
        for (const HexCell& c : l.cells) EXPECT_TRUE(board.at(c).dropping) << c.c << "," << c.r << " before " << l.at;
        runTo(l.at + 0.005);
        for (const HexCell& c : l.cells) EXPECT_FALSE(board.at(c).dropping) << c.c << "," << c.r << " after " << l.at;
    }
    EXPECT_EQ(board.dropsLeft, 0);
    EXPECT_TRUE(board.settled());
    EXPECT_FALSE(board.isShuffling);
    // The 3 and 4 are the last two scripted kinds. In the row below, 2 is new and 1 is the tile
    // that fell from (4,0); the 6 in row 3 fell from the top of column 3.
    EXPECT_EQ(board.layout()[0].substr(3, 2), "34");
    EXPECT_EQ(board.layout()[1].substr(3, 2), "21");
    EXPECT_EQ(board.layout()[3].substr(3, 1), "6");
}

TEST_F(HexBoardTest, overlays_break_instead_of_clearing_and_are_capped) {
    std::vector<std::string> rows = tutorialRows();
    // Honey under wood at (0,0), (1,0), (0,1).
    rows[0][0] = 'a', rows[0][1] = 'a', rows[1][0] = 'a';
    lay(rows);
    // A letter is an overlay on a kind: a covers 0, b covers 1, c covers 2. That is why the broken
    // cells read "00" further down.
    EXPECT_EQ(board.totalFrozenTile, 3);
    chain({{1, 0}, {0, 0}, {0, 1}});
    EXPECT_EQ(heard.broken.size(), 3u);
    EXPECT_TRUE(heard.cleared.empty());
    EXPECT_TRUE(heard.targets.empty()) << "overlaid honey does not count";
    EXPECT_TRUE(heard.falls.empty()) << "no gap opens";
    EXPECT_EQ(board.totalFrozenTile, 0);
    EXPECT_EQ(board.layout()[0].substr(0, 2), "00");
    runTo(0.4);
    EXPECT_TRUE(board.settled()) << "the refill finds no gap and searches at once";
    // The same tiles, now bare, count.
    chain({{1, 0}, {0, 0}, {0, 1}});
    EXPECT_EQ(heard.targets.size(), 3u);
    runTo(3);

    // Four overlays; three new tiles rolling 5, 5, 11: one more overlay, the cap stops the
    // second (still rolled), 11 misses.
    board.enableFrozen = true;
    rows = tutorialRows();
    // The letters cover the kinds already there, since columns 8 and 9 hold "12", so only the
    // overlay total changes.
    rows[7][8] = 'b', rows[7][9] = 'c', rows[6][8] = 'b', rows[6][9] = 'c';
    lay(rows);
    EXPECT_EQ(board.totalFrozenTile, 4);
    // Read in pairs of kind and roll for the new tiles at (3,2), (3,1) and (3,0), in that order.
    // They are drawn at the refill, hence the 0.4 s wait before the checks.
    random.script = {1, 5, 1, 5, 1, 11};
    random.draws = 0;
    chain({{3, 3}, {3, 2}, {3, 1}});
    runTo(board.now() + 0.4);
    EXPECT_EQ(random.draws, 6);
    EXPECT_EQ(board.totalFrozenTile, 5);
    EXPECT_EQ(board.layout()[2][3], 'b') << "the lowest new tile took the overlay";
    EXPECT_EQ(board.layout()[1][3], '1');
    EXPECT_EQ(board.layout()[0][3], '1');
    // Without enableFrozen no roll is drawn at all.
    runTo(board.now() + 3);
    board.enableFrozen = false;
    random.draws = 0;
    lay(tutorialRows());
    chain({{3, 3}, {3, 2}, {3, 1}});
    runTo(board.now() + 0.4);
    EXPECT_EQ(random.draws, 3);
}

TEST_F(HexBoardTest, a_board_without_moves_reshuffles_until_one_exists) {
    std::vector<std::string> rows = noMoveRows();
    lay(rows);
    EXPECT_FALSE(board.checkPossibleMoves());
    // Only group: column 5, rows 0..2 (kind 6, which no other cell has).
    std::vector<std::string> one = rows;
    // Laid in three rows of one column, so the search must also look straight up and down.
    for (int r = 0; r < 3; ++r) one[static_cast<std::size_t>(r)][5] = '6';
    lay(one);
    EXPECT_TRUE(board.checkPossibleMoves()) << "a group in one column is a move";

    // Clearing it and refilling the old kinds leaves no move: the reshuffle starts when the last lands.
    random.script = {rows[2][5] - '0', rows[1][5] - '0', rows[0][5] - '0'};
    chain({{5, 0}, {5, 1}, {5, 2}});
    // 0.4 s to the refill, 0.6 s delay for the third tile, 0.5 s to fall. The cleared cells are
    // the top ones, so no old tile falls.
    runTo(0.4 + 0.6 + 0.5 - 0.005);
    EXPECT_FALSE(board.isShuffling);
    runTo(1.5);
    EXPECT_TRUE(board.isShuffling);
    EXPECT_EQ(heard.notices, std::vector<std::string>{HexBoard::kNoMoves});
    // At the notice the old kinds are still in place; the new arrangement comes later.
    EXPECT_EQ(board.layout(), rows);

    // Touches are ignored, the release too.
    board.touchCell(HexCell{0, 0});
    EXPECT_TRUE(board.chain().empty());
    board.noPossibleMoves();
    EXPECT_EQ(heard.notices.size(), 1u) << "a second call while one runs does nothing";

    // Times count from the start of the reshuffle at 1.5 s: tiles fly off after 1.5 s, come back
    // after 3.5 s, and it ends after 5.5 s. The 80 flights are 8 rows of 10 columns.
    runTo(1.5 + 1.5 - 0.005);
    EXPECT_EQ(heard.fliesOff, 0);
    runTo(1.5 + 1.5);
    EXPECT_EQ(heard.fliesOff, 80);
    runTo(1.5 + 3.5 - 0.005);
    EXPECT_EQ(heard.fliesBack, 0);
    runTo(1.5 + 3.5);
    EXPECT_EQ(heard.fliesBack, 80);
    // The new arrangement already has a move as the tiles start back, yet isShuffling stays set
    // for another 2 s. Finding a move is therefore no sign that the board takes touches again.
    EXPECT_TRUE(board.checkPossibleMoves());
    EXPECT_TRUE(board.isShuffling);
    runTo(1.5 + 5.5 - 0.005);
    EXPECT_TRUE(board.isShuffling);
    runTo(1.5 + 5.5);
    EXPECT_FALSE(board.isShuffling);
    EXPECT_TRUE(board.settled());
}

TEST_F(HexBoardTest, a_bad_laid_row_is_named_and_changes_nothing) {
    lay(tutorialRows());
    const std::vector<std::string> before = board.layout();
    struct Bad {
        std::vector<std::string> rows;
        const char* names;
    };
    // One fault per copy: row 4 is too short, row 6 holds an unknown letter, and the h in row 2
    // would be an overlay on kind 7, counting from a as 0.
    std::vector<std::string> shortRow = tutorialRows(), badCell = tutorialRows(), highKind = tutorialRows();
    shortRow[4] = "123";
    badCell[6][2] = 'x';
    highKind[2][9] = 'h';
    for (const Bad& b :
         {Bad{shortRow, "row 4"}, Bad{badCell, "row 6"}, Bad{highKind, "row 2"}, Bad{{"0123456789"}, "8 rows"}}) {
        // The message has to name the faulty row, or the row count in the last case, where a
        // single row of the right width is laid.
        const std::string error = board.lay(b.rows);
        EXPECT_NE(error.find(b.names), std::string::npos) << error;
        EXPECT_EQ(board.layout(), before);
    }
}

}  // namespace
}  // namespace game::test
