/*
 * Plays turns on an 8 by 8 tile-matching board without any drawing, by laying known grids,
 * swapping cells and moving the board's clock by hand. The helpers build a quiet grid with no
 * runs, and each test overwrites a few cells with kinds the grid lacks, so only the intended match
 * can happen at first. Results are read from the tiles, the play counters and the list of recorded
 * events, which is emptied whenever it is taken. A table covers the kinds of turn, later tests
 * cover falling, hints, shuffles and deliveries, and a long random test compares the board with an
 * independent reference scan.
 */
#include "game/match3/Match3Game.h"

#include "game/ConstClass.h"
#include "game/match3/Match3ReferenceScan.h"
#include "runtime/core/Random.h"

#include <gtest/gtest.h>
#include <algorithm>
#include <memory>
#include <tuple>
#include <vector>

namespace game::match3 {
namespace {

using Grid = Match3Game::Grid;
using Web = Match3Game::Web;
using Type = Match3Event::Type;
using Cell = std::pair<int, int>;

constexpr int kCup = Match3Tile::DROP_ITEM_TILE;
constexpr int kBomb = Match3Tile::BOMB;
constexpr int kDynamite = Match3Tile::DYNAMITE;
constexpr int kRocket = Match3Tile::ROCKET;

// P(r, c) = ((c + 2r) mod 5) + 1: no run and no move anywhere.
Grid fixtureGrid() {
    Grid g{};
    for (int r = 0; r < 8; ++r)
        for (int c = 0; c < 8; ++c) g[r][c] = (c + 2 * r) % 5 + 1;
    return g;
}

// The generator is held by a shared pointer, so copies of the returned function go on drawing from
// one sequence and do not repeat it. A fixed seed makes the refills, and with them the whole test,
// repeatable.
Match3Game::RandomRange seeded(std::uint64_t seed) {
    auto source = std::make_shared<rt::Random>(seed);
    return [source](int a, int b) { return source->range(a, b); };
}

std::unique_ptr<Match3Game> makeBoard(const Grid& g, int boardMode = Match3Game::CLEAR_MODE,
                                      int gameMode = ConstClass::CLEAR_MODE, std::uint64_t seed = 1) {
    auto board = std::make_unique<Match3Game>(boardMode, std::vector<int>{1, 2, 3, 4, 5}, gameMode, seeded(seed));
    // The board has already dealt itself random tiles on construction; this replaces them with the
    // grid of the test.
    board->lay(g);
    board->play().totalMoveLeft = 20;
    // Drops whatever was recorded so far, so that a test sees only the events of its own turn.
    board->takeEvents();
    return board;
}

// Lists the tiles marked as removed but still in their cells, row by row and left to right. The
// expected lists in the turn table have to use the same order.
std::vector<Cell> removedCells(const Match3Game& b) {
    std::vector<Cell> out;
    for (int r = 0; r < 8; ++r)
        for (int c = 0; c < 8; ++c)
            if (const Match3Tile* x = b.tileAt(r, c); x && x->removed) out.emplace_back(r, c);
    return out;
}

// Advances in frames until the board has come to rest (or the seconds run out).
void settle(Match3Game& b, double seconds = 30) {
    for (double t = 0; t < seconds; t += 1.0 / 60) {
        b.advance(1.0 / 60);
        if (b.settled() && b.tilesTweening() == 0 && !b.isSwapping() && !b.isShuffling()) return;
    }
}

// One turn on the fixture grid, with what must hold at the time `at`. The counters are totals
// after a start of 20 moves and no matches. A tile that turns into a piece is neither removed nor
// counted as matched.
struct TurnCase {
    const char* name;
    std::vector<std::tuple<int, int, int>> kinds;  // cells changed on the fixture grid
    std::vector<std::tuple<int, int, Web>> webs;
    Cell from, to;  // the drag
    double at;      // seconds after the drag
    std::vector<Cell> removed;
    int moves, matched, match5, websCleared, websHalved;
    Cell piece{-1, -1};  // the tile there at `at` becomes this kind 0.4 s later
    int pieceKind = 0;
    bool undone = false;  // the board is back as it was 0.6 s after the drag
};

// Moves start at 20 and a turn costs one, so 19 is a plain turn. A run of five, straight or bent,
// earns the move back and leaves 20; a run of four does not. In the bent case the one Big web
// counts as halved and as cleared, so it was hit twice. In the chain case the cells are the 3 by 3
// block around (4,5) plus (4,3), without the cup at (3,5): nine removed, seven counted as matched
// once the two pieces are left out, and two moves spent.
const TurnCase kTurns[] = {
    {"plain_run_hits_webs",
     {{3, 0, 9}, {3, 1, 9}, {2, 2, 9}},
     {{3, 0, Web::Big}, {3, 1, Web::Small}},
     {2, 2},
     {3, 2},
     0.3,
     {{3, 0}, {3, 1}, {3, 2}},
     19,
     3,
     0,
     1,
     1},
    {"no_match_is_undone_for_free", {}, {}, {0, 0}, {0, 1}, 0.3, {}, 20, 0, 0, 0, 0, {-1, -1}, 0, true},
    {"rocket_with_rocket_goes_back",
     {{4, 4, kRocket}, {4, 5, kRocket}},
     {},
     {4, 4},
     {4, 5},
     0.3,
     {},
     20,
     0,
     0,
     0,
     0,
     {-1, -1},
     0,
     true},
    {"rocket_with_cup_goes_back",
     {{4, 4, kRocket}, {4, 5, kCup}},
     {},
     {4, 4},
     {4, 5},
     0.3,
     {},
     20,
     0,
     0,
     0,
     0,
     {-1, -1},
     0,
     true},
    {"four_in_a_row_makes_dynamite",
     {{3, 0, 9}, {3, 1, 9}, {3, 3, 9}, {2, 2, 9}},
     {},
     {2, 2},
     {3, 2},
     0.3,
     {{3, 0}, {3, 1}, {3, 3}},
     19,
     3,
     0,
     0,
     0,
     {3, 2},
     kDynamite},
    {"three_across_three_makes_a_bomb_and_a_move",
     {{3, 0, 9}, {3, 1, 9}, {4, 2, 9}, {5, 2, 9}, {2, 2, 9}},
     {{3, 2, Web::Big}},
     {2, 2},
     {3, 2},
     0.3,
     {{3, 0}, {3, 1}, {4, 2}, {5, 2}},
     20,
     4,
     1,
     1,
     1,
     {3, 2},
     kBomb},
    {"five_in_a_row_makes_a_rocket_and_a_move",
     {{3, 0, 9}, {3, 1, 9}, {3, 3, 9}, {3, 4, 9}, {2, 2, 9}},
     {},
     {2, 2},
     {3, 2},
     0.3,
     {{3, 0}, {3, 1}, {3, 3}, {3, 4}},
     20,
     4,
     1,
     0,
     0,
     {3, 2},
     kRocket},
    {"two_runs_from_one_swap",
     {{1, 2, 9}, {2, 2, 9}, {3, 3, 9}, {1, 3, 8}, {2, 3, 8}, {3, 2, 8}},
     {},
     {3, 3},
     {3, 2},
     0.3,
     {{1, 2}, {1, 3}, {2, 2}, {2, 3}, {3, 2}, {3, 3}},
     19,
     6,
     0,
     0,
     0},
    {"bomb_and_dynamite_chain_spare_the_cup",
     {{4, 4, kBomb}, {4, 5, kDynamite}, {3, 5, kCup}},
     {{3, 4, Web::Big}, {3, 5, Web::Small}},
     {4, 4},
     {4, 5},
     0.3,
     {{3, 4}, {3, 6}, {4, 3}, {4, 4}, {4, 5}, {4, 6}, {5, 4}, {5, 5}, {5, 6}},
     18,
     7,
     0,
     2,
     1},
    {"rocket_sweeps_the_partners_kind",
     {{4, 4, kRocket}, {4, 5, 9}, {0, 0, 9}, {7, 7, 9}},
     {{0, 0, Web::Small}},
     {4, 4},
     {4, 5},
     0.5,
     {{0, 0}, {4, 4}, {4, 5}, {7, 7}},
     19,
     3,
     0,
     1,
     0},
};

class Match3Turn : public ::testing::TestWithParam<TurnCase> {};

TEST_P(Match3Turn, removes_counts_and_charges) {
    const TurnCase& tc = GetParam();
    Grid g = fixtureGrid();
    for (const auto& [r, c, k] : tc.kinds) g[r][c] = k;
    auto board = makeBoard(g);
    // Webs belong to cells and not to tiles, so they are set separately once the grid is laid.
    for (const auto& [r, c, w] : tc.webs) board->setWeb(r, c, w);
    ASSERT_TRUE(board->swapCells(tc.from.first, tc.from.second, tc.to.first, tc.to.second));
    board->advance(tc.at);
    EXPECT_EQ(removedCells(*board), tc.removed);
    const auto& p = board->play();
    EXPECT_EQ(p.totalMoveLeft, tc.moves);
    EXPECT_EQ(p.tilesMatched, tc.matched);
    EXPECT_EQ(p.totalMatch5, tc.match5);
    EXPECT_EQ(p.jellyDestroyed, tc.websCleared);
    EXPECT_EQ(p.doubleJellyDestroyed, tc.websHalved);
    if (tc.pieceKind) {
        // The tile is followed by its id, since its cell may change before the second look. In the
        // bomb case the two tiles beneath it are removed and it falls.
        const int id = board->tileAt(tc.piece.first, tc.piece.second)->id;
        EXPECT_NE(board->tile(id).type, tc.pieceKind);
        board->advance(0.4);
        EXPECT_EQ(board->tile(id).type, tc.pieceKind);
    }
    if (tc.undone) {
        // Brings the clock to 0.6 s after the drag, when the swap out and the swap back are both
        // over.
        board->advance(0.6 - tc.at);
        EXPECT_EQ(board->kinds(), g);
        EXPECT_FALSE(board->isSwapping());
    }
    settle(*board);
    // Refills are random and may match again, so the board is left to finish its cascades before
    // the check.
    EXPECT_FALSE(Match3ReferenceScan::hasRun(*board));
}

INSTANTIATE_TEST_SUITE_P(Table, Match3Turn, ::testing::ValuesIn(kTurns),
                         [](const auto& p) { return std::string(p.param.name); });

// Picks the names of the sound events that begin with the prefix, in the order they were recorded;
// the number at the end of a name shows how far the combo had counted.
std::vector<std::string> sounds(const std::vector<Match3Event>& events, std::string_view prefix) {
    std::vector<std::string> out;
    for (const auto& e : events)
        if (e.type == Type::Sound && e.name.starts_with(prefix)) out.push_back(e.name);
    return out;
}

TEST(Match3Game, two_runs_of_one_swap_count_the_combo_and_materials_do_not) {
    Grid g = fixtureGrid();
    for (const auto& [r, c, k] : {std::tuple{1, 2, 9}, {2, 2, 9}, {3, 3, 9}, {1, 3, 8}, {2, 3, 8}, {3, 2, 8}})
        g[r][c] = k;
    auto board = makeBoard(g);
    // The swap completes two runs at once: 9 moves into column 2 and 8 into column 3, each under
    // two of its own kind. Every run counts as a combo step, hence the sounds numbered 1 and 2.
    ASSERT_TRUE(board->swapCells(3, 3, 3, 2));
    board->advance(0.3);
    EXPECT_EQ(sounds(board->takeEvents(), "item_found_"), (std::vector<std::string>{"item_found_1", "item_found_2"}));

    // Five of lumber in the material game: a move back, no piece, no combo.
    Grid m = fixtureGrid();
    // The same shape as the table's five in a row, which makes a rocket there. Kind 13 is a target
    // in this mode, so all five tiles fly off as copies and none stays behind to change.
    for (const auto& [r, c] : {std::pair{3, 0}, {3, 1}, {3, 3}, {3, 4}, {2, 2}}) m[r][c] = 13;
    auto material = makeBoard(m, Match3Game::TARGET_MODE, ConstClass::MATERIAL_MODE);
    material->play().targets = {13, 14, 15};
    ASSERT_TRUE(material->swapCells(2, 2, 3, 2));
    material->advance(0.3);
    const auto events = material->takeEvents();
    EXPECT_EQ(material->play().totalMoveLeft, 20);
    EXPECT_EQ(material->combo(), 0);
    EXPECT_EQ(material->play().targetTweening, 5);
    EXPECT_EQ(std::count_if(events.begin(), events.end(), [](const auto& e) { return e.type == Type::TargetCopy; }), 5);
    EXPECT_EQ(sounds(events, "item_found_").size(), 0u);
    EXPECT_EQ(sounds(events, "match_wood_").size(), 1u);
    // Moves past the time at which a piece would have appeared in the other mode, so the loop
    // below would catch a late change.
    material->advance(0.5);
    EXPECT_FALSE(std::any_of(events.begin(), events.end(), [](const auto& e) { return e.type == Type::ChangeType; }));
    for (const auto& e : material->takeEvents()) EXPECT_NE(e.type, Type::ChangeType);
}

// The swap completes a run in rows 5 to 7 of column 0, so the five tiles above it fall three rows
// and three new ones follow. The test pins the order and timing of those falls.
TEST(Match3Game, a_vertical_run_refills_its_column_from_above_in_order) {
    Grid g = fixtureGrid();
    g[5][0] = 9;
    g[6][0] = 9;
    g[7][1] = 9;
    auto board = makeBoard(g);
    // Noted before the swap, because the falls are checked by tile and not by kind.
    const int above[5] = {board->tileAt(0, 0)->id, board->tileAt(1, 0)->id, board->tileAt(2, 0)->id,
                          board->tileAt(3, 0)->id, board->tileAt(4, 0)->id};
    ASSERT_TRUE(board->swapCells(7, 1, 7, 0));
    board->advance(0.64);
    // Throws away the events up to 0.64 s, so that the next batch holds only what the end of the
    // removals sets off.
    board->takeEvents();
    board->advance(0.02);  // the removals end at 0.65 s
    struct Fall {
        int tile, from, to;
    };
    std::vector<Fall> falls;
    for (const auto& e : board->takeEvents())
        if (e.type == Type::Fall) {
            EXPECT_EQ(e.col, 0);
            EXPECT_DOUBLE_EQ(e.duration, 0.35);
            falls.push_back({e.tile, e.fromRow, e.row});
        }
    ASSERT_EQ(falls.size(), 8u);
    // The lowest tile is reported first: row 4 goes to 7, then 3 to 6, up to 0 to 3.
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(falls[i].tile, above[4 - i]);
        EXPECT_EQ(falls[i].from, 4 - i);
        EXPECT_EQ(falls[i].to, 7 - i);
    }
    // New tiles start above the grid at rows -1, -2 and -3 and land in rows 2, 1 and 0. They
    // travel three rows like the others, so the column moves as one.
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(falls[5 + i].from, -1 - i);
        EXPECT_EQ(falls[5 + i].to, 2 - i);
    }
    // The falls begin at 0.65 s and last 0.35 s. At 0.99 s all eight are still moving, and at 1.01
    // s they have landed.
    board->advance(0.33);
    EXPECT_EQ(board->tilesTweening(), 8);
    board->advance(0.02);
    EXPECT_FALSE(board->tileAt(0, 0)->isDropping);
}

TEST(Match3Game, many_landings_make_one_settle_and_the_idle_hint_follows_five_seconds_later) {
    Grid g = fixtureGrid();
    g[5][0] = 9;
    g[6][0] = 9;
    g[7][1] = 9;
    // Columns 3 to 5 are not touched by the turn in column 0, so this prepared move is still there
    // when the board comes to rest.
    g[2][5] = 7;  // one move left after the turn: (2,5) down makes 7 7 7 in row 3
    g[3][3] = 7;
    g[3][4] = 7;
    auto board = makeBoard(g);
    ASSERT_TRUE(board->swapCells(7, 1, 7, 0));
    for (int f = 0; f < 60; ++f) board->advance(1.0 / 60);  // the eight tiles land together at 1.0 s
    int settles = 0;
    double settledAt = 0;
    // Small steps fix the moment of the settle to about 0.01 s, which is why the tolerance below
    // is 0.011. The expected 1.05 s is 0.05 s after the landing.
    for (int f = 0; f < 60 && !board->settled(); ++f) {
        board->advance(0.01);
        for (const auto& e : board->takeEvents()) settles += e.type == Type::Settle;
        settledAt = board->now();
    }
    EXPECT_EQ(settles, 1);
    EXPECT_NEAR(settledAt, 1.05, 0.011);
    if (!board->checkPossibleMoves()) GTEST_SKIP() << "the refill left no move";
    // The countdown runs in frames; the hint shows about 5 s after the settle and pulses 3.9 s.
    double hintAt = -1, endAt = -1;
    // Twelve seconds are enough for the wait of 5 s and the pulse of 3.9 s. The hint may be
    // reported for several tiles or come again, so only the first start and the first end are
    // kept.
    for (int f = 0; f < 60 * 12; ++f) {
        board->advance(1.0 / 60);
        for (const auto& e : board->takeEvents()) {
            if (e.type == Type::Hint && hintAt < 0) hintAt = board->now();
            if (e.type == Type::HintEnd && endAt < 0) endAt = board->now();
        }
    }
    EXPECT_NEAR(hintAt - settledAt, 5.0, 0.05);
    EXPECT_NEAR(endAt - hintAt, 3.9, 0.02);
}

// A refused swap must return false and leave both the grid and the swap state alone. The bad
// requests are tried first, then a good swap blocked by a running one, and at last a swap without
// moves left.
TEST(Match3Game, refused_swaps_change_nothing) {
    Grid g = fixtureGrid();
    g[7][7] = 9;
    auto board = makeBoard(g);
    struct Refused {
        const char* why;
        int r1, c1, r2, c2;
    };
    for (const Refused& x : {Refused{"diagonal", 2, 2, 3, 3}, Refused{"two apart", 2, 2, 2, 4},
                             Refused{"same cell", 2, 2, 2, 2}, Refused{"off the grid", 0, 0, -1, 0},
                             Refused{"off the grid", 7, 7, 7, 8}, Refused{"far off", 100, 5, 101, 5}}) {
        EXPECT_FALSE(board->swapCells(x.r1, x.c1, x.r2, x.c2)) << x.why;
        EXPECT_EQ(board->kinds(), g) << x.why;
        EXPECT_FALSE(board->isSwapping()) << x.why;
    }
    // This swap is allowed although it matches nothing; it glides out and back. For 0.6 s it
    // blocks others, and the grid is unchanged afterwards.
    ASSERT_TRUE(board->swapCells(0, 0, 0, 1));
    EXPECT_FALSE(board->swapCells(4, 4, 4, 5)) << "a swap glide runs";
    board->advance(0.6);
    board->play().totalMoveLeft = 0;
    EXPECT_FALSE(board->swapCells(0, 0, 0, 1)) << "no moves left";
    EXPECT_EQ(board->kinds(), g);
}

TEST(Match3Game, a_drag_takes_its_cells_toward_zero_and_makes_one_swap) {
    auto board = makeBoard(fixtureGrid());
    using Phase = Match3Game::Phase;
    board->touch(Phase::Began, 2, 50);  // left of the grid: column 0, row 0
    board->touch(Phase::Moved, 80, 50);
    EXPECT_TRUE(board->isSwapping());
    // The fixture starts row 0 with 1 and 2, so a 1 in column 1 shows that the exchange took place
    // as soon as the finger crossed the cell.
    EXPECT_EQ(board->kindAt(0, 1), 1);
    board->advance(0.6);
    // The first swap has gone back by now, so the board is free. What blocks another one is that
    // the finger has not been lifted and pressed again.
    board->touch(Phase::Moved, 150, 50);  // the same drag goes on: no second swap
    EXPECT_FALSE(board->isSwapping());
    board->touch(Phase::Hover, 80, 50);
    // These values do not fit in an int, so this press checks that extreme positions are handled
    // as well; no swap may start from it.
    board->touch(Phase::Began, 1e300, -1e300);
    EXPECT_FALSE(board->isSwapping());
}

Grid cobwebLayout() {
    return Grid{{{1, 1, 2, 6, 6, 2, 2, 6},
                 {2, 2, 1, 3, 2, 6, 1, 2},
                 {6, 6, 1, 6, 4, 3, 4, 4},
                 {2, 6, 3, 2, 3, 3, 6, 4},
                 {1, 2, 1, 4, 3, 2, 6, 1},
                 {2, 6, 2, 1, 4, 3, 4, 4},
                 {6, 4, 2, 3, 4, 6, 1, 4},
                 {1, 2, 4, 1, 6, 6, 3, 2}}};
}

Grid woodLayout() {
    return Grid{{{6, 3, 6, 6, 1, 6, 14, 15},
                 {13, 1, 6, 13, 13, 1, 14, 6},
                 {15, 14, 3, 13, 3, 15, 3, 15},
                 {1, 13, 1, 6, 1, 3, 15, 15},
                 {1, 14, 1, 14, 15, 1, 1, 3},
                 {3, 6, 14, 3, 3, 14, 13, 3},
                 {6, 13, 3, 14, 3, 13, 1, 13},
                 {15, 15, 3, 1, 6, 6, 3, 14}}};
}

TEST(Match3Game, hints_of_the_tutorial_layouts) {
    auto board = makeBoard(cobwebLayout());
    // Counts the directions in which a tile has a move, so one tile can add more than one to the
    // total.
    board->checkPossibleMoves(true);
    int candidates = 0;
    for (int r = 0; r < 8; ++r)
        for (int c = 0; c < 8; ++c)
            for (const auto& list : board->tileAt(r, c)->possibleMatches) candidates += !list.empty();
    EXPECT_EQ(candidates, 23);
    EXPECT_FALSE(Match3ReferenceScan::hasRun(*board));

    board->takeEvents();
    board->highlightPossibleMoves(10000, -1, true);
    std::vector<Cell> hinted;
    Cell star{-1, -1};
    for (const auto& e : board->takeEvents())
        if (e.type == Type::Hint) {
            hinted.emplace_back(e.row, e.col);
            // Only the hint of the tile to be moved carries a target cell; the other tiles of the
            // match leave it negative. That is how the star cell is found.
            if (e.toRow >= 0) star = {e.toRow, e.toCol};
        }
    // Kind 1 stands at (1,2) and (2,2), and moving the 1 from (0,1) to (0,2) puts three in column
    // 2.
    EXPECT_EQ(hinted, (std::vector<Cell>{{0, 1}, {1, 2}, {2, 2}}));
    EXPECT_EQ(star, Cell(0, 2));
    // Showing a hint also empties the lists that the search filled, so they have to be searched
    // again before their next use.
    for (int r = 0; r < 8; ++r)
        for (int c = 0; c < 8; ++c)
            for (const auto& list : board->tileAt(r, c)->possibleMatches) EXPECT_TRUE(list.empty());

    auto wood = makeBoard(woodLayout(), Match3Game::TARGET_MODE, ConstClass::MATERIAL_MODE);
    wood->highlightPossibleMoves(10000, 13, false);
    std::vector<Cell> lumber;
    for (const auto& e : wood->takeEvents())
        if (e.type == Type::Hint && e.toRow >= 0) lumber.emplace_back(e.row, e.col), star = {e.toRow, e.toCol};
    // Row 6 has lumber in columns 5 and 7. Moving the 13 at (5,6) down into (6,6) closes the gap,
    // and asking for kind 13 leaves out moves of other kinds.
    EXPECT_EQ(lumber, (std::vector<Cell>{{5, 6}}));
    EXPECT_EQ(star, Cell(6, 6));

    // No lumber move on the fixture grid: nothing shown.
    auto none = makeBoard(fixtureGrid());
    none->highlightPossibleMoves(3, 13, false);
    EXPECT_TRUE(none->highlightedTiles().empty());
}

// Neither the quiet grid nor the two cups offer a move, so the board has to shuffle. The checks
// sit just before and just after 2 s, when the tiles change, and 4 s, when the shuffle ends and
// swaps are allowed again.
TEST(Match3Game, a_board_without_a_move_is_reshuffled_around_its_cups_and_pieces) {
    Grid g = fixtureGrid();
    g[2][3] = kCup;
    g[6][6] = kCup;
    auto board = makeBoard(g);
    EXPECT_FALSE(board->checkPossibleMoves());
    EXPECT_FALSE(Match3ReferenceScan::hasMove(*board));
    board->noPossibleMoves();
    EXPECT_TRUE(board->isShuffling());
    EXPECT_FALSE(board->swapCells(0, 0, 0, 1));
    board->advance(1.99);
    EXPECT_EQ(board->kinds(), g);
    board->advance(0.02);
    EXPECT_NE(board->kinds(), g);
    EXPECT_TRUE(board->isShuffling());
    board->advance(1.98);
    EXPECT_TRUE(board->isShuffling());
    board->advance(0.02);
    EXPECT_FALSE(board->isShuffling());
    EXPECT_EQ(board->kindAt(2, 3), kCup);
    EXPECT_EQ(board->kindAt(6, 6), kCup);
    EXPECT_TRUE(board->checkPossibleMoves());
    EXPECT_FALSE(Match3ReferenceScan::hasRun(*board));
    // The shuffle costs the player no move.
    EXPECT_EQ(board->play().totalMoveLeft, 20);

    // A piece is always a move: a rocket under a rocket is hinted with it.
    Grid p = fixtureGrid();
    p[3][3] = kRocket;
    p[4][3] = kRocket;
    auto rockets = makeBoard(p);
    EXPECT_TRUE(rockets->checkPossibleMoves());
    rockets->checkPossibleMoves(true);
    // The lists are indexed by direction, here up, and hold the ids of the other tiles that take
    // part in the move.
    EXPECT_EQ(rockets->tileAt(4, 3)->possibleMatches[Match3Game::UP], std::vector<int>{rockets->tileAt(3, 3)->id});
}

TEST(Match3Game, drop_progress_deals_cups_and_a_cup_in_the_bottom_row_is_delivered) {
    Grid g = fixtureGrid();
    g[3][0] = 9;
    g[3][1] = 9;
    g[2][2] = 9;
    auto board = makeBoard(g, Match3Game::DROP_MODE, ConstClass::DROP_MODE);
    board->play().tilesNeededForDrop = 3;
    ASSERT_TRUE(board->swapCells(2, 2, 3, 2));
    board->advance(0.3);
    // The three matched tiles reach the threshold of 3. The progress starts again at zero and the
    // cup is only promised, until the refill creates a tile to carry it.
    EXPECT_EQ(board->play().tileMatchProgress, 0);
    EXPECT_TRUE(board->play().willDropItem);
    // The clock is now at 0.7 s, just after the removals end at 0.65 s and the refill deals new
    // tiles.
    board->advance(0.4);  // the refill deals the cup
    EXPECT_FALSE(board->play().willDropItem);
    EXPECT_EQ(board->play().totalDropItemOnBoard, 1);
    const int cup = board->itemJustDropped();
    ASSERT_GE(cup, 0);
    EXPECT_EQ(board->tile(cup).type, kCup);
    EXPECT_GE(board->tile(cup).picture, 1);
    EXPECT_LE(board->tile(cup).picture, 5);

    // With three cups on the board the progress waits at the threshold.
    Grid h = fixtureGrid();
    h[0][0] = h[0][1] = h[0][2] = kCup;
    h[3][0] = 9;
    h[3][1] = 9;
    h[2][2] = 9;
    auto full = makeBoard(h, Match3Game::DROP_MODE, ConstClass::DROP_MODE);
    full->play().tilesNeededForDrop = 2;
    // Set by hand to agree with the three cups in the grid, because this counter decides whether
    // another cup may come.
    full->play().totalDropItemOnBoard = 3;
    ASSERT_TRUE(full->swapCells(2, 2, 3, 2));
    full->advance(0.3);
    // Three tiles matched against a threshold of 2, so the progress is held at 2 and does not run
    // on to 3.
    EXPECT_EQ(full->play().tileMatchProgress, 2);
    EXPECT_FALSE(full->play().willDropItem);

    // A cup swapped into the bottom row by a swap that makes a match is delivered as it lands.
    Grid d = fixtureGrid();
    d[6][3] = kCup;
    d[7][3] = 9;
    d[6][1] = 9;
    d[6][2] = 9;
    auto deliver = makeBoard(d, Match3Game::DROP_MODE, ConstClass::DROP_MODE);
    // A high threshold keeps the three matched tiles from earning a new cup, which would disturb
    // the count of cups on the board.
    deliver->play().tilesNeededForDrop = 30;
    deliver->play().totalDropItemOnBoard = 1;
    // The swap lifts the 9 into row 6 beside two others and puts the cup in row 7. The match is
    // what makes the swap last; without one the cup would go back up.
    ASSERT_TRUE(deliver->swapCells(6, 3, 7, 3));
    deliver->advance(0.3);
    EXPECT_EQ(deliver->play().totalDropItemOnBoard, 0);
    EXPECT_EQ(deliver->play().totalMoveLeft, 19);
    int delivered = 0;
    for (const auto& e : deliver->takeEvents()) delivered += e.type == Type::Delivered;
    EXPECT_EQ(delivered, 1);
}

TEST(Match3Game, webs_are_laid_on_distinct_cells_and_moved_on_request) {
    Match3Game board(Match3Game::CLEAR_MODE, {1, 2, 3, 4, 5}, ConstClass::CLEAR_MODE, seeded(3));
    board.addJellys(25, 80);
    int laid = 0, small = 0;
    for (int r = 0; r < 8; ++r)
        for (int c = 0; c < 8; ++c) {
            laid += board.web(r, c) != Web::None;
            small += board.web(r, c) == Web::Small;
        }
    // Counted by cell, so two webs laid on the same cell would make the sum fall short of 25.
    EXPECT_EQ(laid, 25);
    EXPECT_EQ(board.play().totalJelly, 25);
    EXPECT_GE(small, 1);
    EXPECT_LE(small, 12);

    Match3Game one(Match3Game::CLEAR_MODE, {1, 2, 3, 4, 5}, ConstClass::CLEAR_MODE, seeded(3));
    one.setWeb(4, 4, Web::Big);
    one.setWeb(6, 1, Web::Small);
    // The web is moved and not added: the Big one leaves (4,4) and turns up at (0,2) with its size
    // kept.
    one.requireJellyAt(0, 2);
    EXPECT_EQ(one.web(0, 2), Web::Big);
    EXPECT_EQ(one.web(4, 4), Web::None);
    // The cell already has a web, so asking again must not take the remaining one from (6,1).
    one.requireJellyAt(0, 2);
    EXPECT_EQ(one.web(6, 1), Web::Small);
}

// A random board: kinds from a random share of 1..15 without a run, a few cups, now and then a piece.
Grid randomBoard(rt::Random& rng) {
    Grid g{};
    // At least three kinds are needed for the loop below to end: the tiles to the left and the
    // tiles above can each rule out one kind, which leaves one that is allowed.
    const int kinds = rng.range(3, 15);
    for (int r = 0; r < 8; ++r)
        for (int c = 0; c < 8; ++c) {
            int k = 0;
            do {
                k = rng.range(1, kinds);
            } while ((c >= 2 && g[r][c - 1] == k && g[r][c - 2] == k) ||
                     (r >= 2 && g[r - 1][c] == k && g[r - 2][c] == k));
            g[r][c] = k;
            // Cups come to about 3 cells in 100 and pieces to about 2 in 1000. They are put in
            // after the draw, so the loop above never has to avoid them.
            if (rng.range(1, 100) <= 3) g[r][c] = kCup;
            if (rng.range(1, 1000) <= 2) g[r][c] = rng.range(kBomb, kRocket);
        }
    return g;
}

// Each round checks a fresh deal, compares the move search with the reference on a random board,
// and then plays one random swap to its end. Seeds are fixed, so a failure comes back with the
// same board number.
TEST(Match3Game, property_search_agrees_with_the_reference_and_turns_settle_without_runs) {
    rt::Random rng(2024);
    // Indexed by kind, so entry 0 stays unused; the deals use kinds 1 to 5.
    std::array<int, 6> share{};
    int withMove = 0, withoutMove = 0, leftRuns = 0;
    for (int i = 0; i < 10000; ++i) {
        Match3Game board(Match3Game::CLEAR_MODE, {1, 2, 3, 4, 5}, ConstClass::CLEAR_MODE,
                         seeded(static_cast<std::uint64_t>(i) + 1));
        ASSERT_TRUE(Match3ReferenceScan::hasMove(board)) << "deal " << i;
        ASSERT_FALSE(Match3ReferenceScan::hasRun(board)) << "deal " << i;
        for (int r = 0; r < 8; ++r)
            for (int c = 0; c < 8; ++c) ++share[static_cast<std::size_t>(board.kindAt(r, c))];

        board.setRecordEvents(false);
        board.lay(randomBoard(rng));
        const bool reference = Match3ReferenceScan::hasMove(board);
        ASSERT_EQ(board.checkPossibleMoves(), reference) << "board " << i;
        // The search is run in both its modes, as both have to give the same answer as the
        // reference.
        ASSERT_EQ(board.checkPossibleMoves(true), reference) << "board " << i;
        (reference ? withMove : withoutMove) += 1;

        board.play().totalMoveLeft = 10;
        const int r = rng.range(0, 7), c = rng.range(0, 7);
        const bool across = rng.range(0, 1) == 1;
        // The partner is the next cell, or the one before it at the edge: row 7 pairs with row 6.
        // The swap is therefore between neighbours inside the grid and has to be accepted.
        const int r2 = across ? r : (r == 7 ? 6 : r + 1);
        const int c2 = across ? (c == 7 ? 6 : c + 1) : c;
        ASSERT_TRUE(board.swapCells(r, c, r2, c2));
        settle(board, 60);
        // Needed because settle returns without a word when its 60 seconds run out.
        ASSERT_TRUE(board.settled()) << "board " << i;
        // The one way a run outlives a turn: see a_waiting_match_missed_by_the_larger_one_stays.
        if (Match3ReferenceScan::hasRun(board)) {
            ++leftRuns;
            // A leftover run is accepted only on a board where a match did wait for another; on
            // any other board it fails the test.
            ASSERT_GT(board.waitedMatches(), 0) << "board " << i;
        }
    }
    EXPECT_LT(leftRuns, 200);
    // Guards the comparison itself, which would prove little if nearly all boards gave the same
    // answer.
    EXPECT_GT(withoutMove, 100);
    EXPECT_GT(withMove, 100);
    const double cells = 10000.0 * 64;
    // Over 640,000 dealt cells, five equally likely kinds should each take a fifth.
    for (int k = 1; k <= 5; ++k) EXPECT_NEAR(share[static_cast<std::size_t>(k)] / cells, 0.2, 0.02) << "kind " << k;
}

// A counter-example of the property below, kept as found: a tile lands with a run of three in
// its row while the tile falling above it has a run of four in its own row. The smaller match
// waits for the larger; the larger resolves only its row, and the run of the first tile stays.
TEST(Match3Game, a_waiting_match_missed_by_the_larger_one_stays) {
    // The script is still empty while the board is built, so the first deal draws from this
    // generator. Both are held by shared pointers, so the values put into the script later are
    // seen by the function the board already has.
    auto fallback = std::make_shared<rt::Random>(7);
    auto script = std::make_shared<std::vector<int>>();
    Match3Game board(Match3Game::CLEAR_MODE, {9, 6, 7}, ConstClass::CLEAR_MODE, [=](int a, int b) {
        if (script->empty()) return fallback->range(a, b);
        const int v = script->front();
        script->erase(script->begin());
        return v;
    });
    Grid g = fixtureGrid();
    for (const auto& [r, c, k] :
         {std::tuple{0, 2, 9}, {0, 3, 8}, {0, 4, 9}, {0, 5, 9}, {1, 1, 9}, {1, 2, 9}, {1, 3, 8}, {2, 4, 8}})
        g[r][c] = k;
    board.lay(g);
    board.play().totalMoveLeft = 20;
    *script = {1, 0, 0};  // the refill of column 3, rows 2, 1, 0: 6, 9, 9
    // The 8 moves into column 3 under two others, and rows 0 to 2 of that column are cleared. With
    // the scripted refill, row 1 has 9 in columns 1 to 3 and row 0 has 9 in columns 2 to 5.
    ASSERT_TRUE(board.swapCells(2, 4, 2, 3));
    settle(board);
    EXPECT_EQ(board.waitedMatches(), 1);
    // The run of four in row 0 became a dynamite, while the three in row 1 were left in place.
    EXPECT_EQ(board.kindAt(0, 3), kDynamite);
    for (int c = 1; c <= 3; ++c) EXPECT_EQ(board.kindAt(1, c), 9) << c;
    EXPECT_TRUE(Match3ReferenceScan::hasRun(board));
}

TEST(Match3Game, disposed_boards_run_no_step) {
    Grid g = fixtureGrid();
    g[3][0] = 9;
    g[3][1] = 9;
    g[2][2] = 9;
    auto board = makeBoard(g);
    ASSERT_TRUE(board->swapCells(2, 2, 3, 2));
    // Disposing comes in the middle of a matching turn, when removals and falls are still to come.
    // None of them may run later, however far the clock moves, and no new swap is accepted.
    board->dispose();
    board->advance(5);
    EXPECT_FALSE(board->pendingSteps());
    EXPECT_TRUE(board->takeEvents().empty());
    EXPECT_FALSE(board->swapCells(0, 0, 0, 1));
}

}  // namespace
}  // namespace game::match3
