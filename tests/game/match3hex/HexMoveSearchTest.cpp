/*
 * Checks the search for a possible move, meaning three or more linked cells of one kind, against
 * an independent flood fill and against small boards laid by hand. The random test compares the
 * two answers on many seeded boards and then checks that the mix held enough boards of each sort
 * to be worth the comparison. The hand-laid boards name the shapes that matter: a line, a star, a
 * corner, and near misses that must not count.
 */
#include "game/match3hex/HexMoveSearch.h"

#include "runtime/core/Random.h"

#include <gtest/gtest.h>
#include <vector>

namespace game::test {
namespace {

using match3hex::HexCell;
using match3hex::HexGeometry;
using match3hex::HexMoveSearch;

// The reference: the largest linked group of one kind, by flood fill.
int largestGroup(const HexMoveSearch::Kinds& k) {
    bool seen[HexGeometry::ROWS][HexGeometry::COLS] = {};
    int best = 0;
    for (int r = 0; r < HexGeometry::ROWS; ++r)
        for (int c = 0; c < HexGeometry::COLS; ++c) {
            const int type = k[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)];
            if (seen[r][c] || type == HexMoveSearch::kEmpty) continue;
            std::vector<HexCell> open{{c, r}};
            // A cell is marked when it is pushed, not when it is popped. Otherwise two members of
            // the same group could both push it and the size would come out too large.
            seen[r][c] = true;
            int size = 0;
            while (!open.empty()) {
                const HexCell at = open.back();
                open.pop_back();
                ++size;
                for (const HexCell& n : HexGeometry::neighbours(at))
                    if (HexGeometry::onGrid(n.c, n.r) && !seen[n.r][n.c] &&
                        k[static_cast<std::size_t>(n.r)][static_cast<std::size_t>(n.c)] == type) {
                        // Marks stay set across start cells, so each group is measured once, from
                        // its first cell in reading order.
                        seen[n.r][n.c] = true;
                        open.push_back(n);
                    }
            }
            best = std::max(best, size);
        }
    return best;
}

TEST(HexMoveSearch, agrees_with_a_flood_fill_on_100000_seeded_boards) {
    // The fixed seed makes the board number in a failure message enough to find the same board
    // again.
    rt::Random random(49);
    // One search object serves every board, so anything left over from an earlier run would show
    // up as a wrong answer on a later one.
    HexMoveSearch search;
    int withMove = 0, without = 0, pairsOnly = 0;
    for (int n = 0; n < 100000; ++n) {
        // From five kinds (the game's deal) to many, with up to half the cells empty, so that
        // boards with and without a group both come often.
        const int kinds = random.range(2, 40);
        // The share is compared with a draw from 1 to 100: at 0 no cell is empty, at 50 about half
        // are.
        const int emptyPercent = random.range(0, 50);
        HexMoveSearch::Kinds k{};
        for (auto& row : k)
            for (int& cell : row)
                cell = random.range(1, 100) <= emptyPercent ? HexMoveSearch::kEmpty : random.range(0, kinds - 1);
        const int largest = largestGroup(k);
        const bool found = search.run(k);
        ASSERT_EQ(found, largest >= 3) << "board " << n << " (largest group " << largest << ")";
        (found ? withMove : without) += 1;
        if (largest == 2) ++pairsOnly;
    }
    // These floors guard the test itself: a change to the deal that made nearly all boards alike
    // would leave the comparison proving little.
    EXPECT_GT(withMove, 10000);
    EXPECT_GT(without, 10000);
    EXPECT_GT(pairsOnly, 5000) << "boards with pairs but no group test the depth limit";
}

TEST(HexMoveSearch, stars_chains_and_empty_gaps) {
    // Everything different except the cells named.
    auto board = [](std::initializer_list<HexCell> same, std::initializer_list<HexCell> empty = {}) {
        HexMoveSearch::Kinds k{};
        // Filler kinds count up from 10 and never repeat, so they cannot link with each other or
        // with the named cells, which all get kind 1.
        int next = 10;
        for (auto& row : k)
            for (int& cell : row) cell = next++;
        for (const HexCell& c : same) k[static_cast<std::size_t>(c.r)][static_cast<std::size_t>(c.c)] = 1;
        for (const HexCell& c : empty)
            k[static_cast<std::size_t>(c.r)][static_cast<std::size_t>(c.c)] = HexMoveSearch::kEmpty;
        return k;
    };
    HexMoveSearch s;
    EXPECT_FALSE(s.run(board({})));
    EXPECT_FALSE(s.run(board({{4, 4}, {4, 5}})));
    EXPECT_TRUE(s.run(board({{4, 4}, {4, 5}, {4, 6}}))) << "a column";
    // A star seen from its centre first: (4, 0) has (3, 0) and (5, 0) as neighbours.
    EXPECT_TRUE(s.run(board({{4, 0}, {3, 0}, {5, 0}})));
    EXPECT_TRUE(s.run(board({{0, 0}, {1, 0}, {1, 1}}))) << "a corner";
    EXPECT_FALSE(s.run(board({{4, 4}, {4, 6}}, {{4, 5}}))) << "an empty cell links nothing";
    // The first two cells form a pair, and the third, two columns away, touches neither.
    EXPECT_FALSE(s.run(board({{4, 4}, {4, 5}, {6, 4}}))) << "two apart";
}

}  // namespace
}  // namespace game::test
