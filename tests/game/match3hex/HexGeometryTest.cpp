/*
 * Pins the hex grid's arithmetic with tables of worked values: cell centres, the mapping from a
 * stage point to a cell, the neighbour rule with its directions, and the arrow and background
 * placement. The grid has 10 columns and 8 rows, and the even columns hang half a row lower than
 * the odd ones. That is why neighbours, touch limits and pivots depend on the parity of the
 * column. The tests call static functions only, so the cases share no state and can run in any
 * order.
 */
#include "game/match3hex/HexGeometry.h"

#include <gtest/gtest.h>
#include <optional>

namespace game::test {
namespace {

using match3hex::HexCell;
using match3hex::HexGeometry;

TEST(HexGeometry, centres_touches_and_neighbours) {
    struct Centre {
        int c, r, x, y;
    };
    // Columns are 58 apart (41, 99, ... 563). Column 0 starts at y 69 and column 1 at 36, which
    // shows the half-row drop of the even columns.
    for (const Centre& k : {Centre{0, 0, 41, 69}, Centre{1, 0, 99, 36}, Centre{8, 7, 505, 542}, Centre{9, 7, 563, 508},
                            Centre{3, 3, 215, 238}, Centre{4, 1, 273, 137}}) {
        const HexGeometry::Point p = HexGeometry::centre(k.c, k.r);
        EXPECT_EQ(p.x, k.x) << k.c << "," << k.r;
        EXPECT_EQ(p.y, k.y) << k.c << "," << k.r;
        // Every centre maps back to its own cell.
        EXPECT_EQ(HexGeometry::cellAtStage(static_cast<float>(p.x) + 320, static_cast<float>(p.y) + 10),
                  (HexCell{k.c, k.r}));
    }

    // Stage points; board point = stage - (320, 10).
    struct Touch {
        const char* what;
        float x, y;
        std::optional<HexCell> cell;
    };
    // The limits come in pairs one step apart, so a shift of one pixel in the mapping shows up.
    // Truncation toward zero stretches the first column and row outward: stage x 270 is board x
    // -50, less than one 58-wide column to the left, and still counts as column 0, while 260 is
    // board x -60 and falls off. At the bottom, an odd column ends at board y 540, which is eight
    // rows of 67.5, so stage y 549 is in row 7 and 550 is outside.
    const Touch touches[] = {
        {"the container's corner", 320, 10, HexCell{0, 0}},
        {"left of column 0, within a column's width", 270, 100, HexCell{0, 0}},
        {"a full column left of the grid", 260, 100, std::nullopt},
        {"odd column, less than a row above", 400, -50, HexCell{1, 0}},
        {"odd column, a full row above", 400, -61, std::nullopt},
        {"even column, just above its half-row drop", 340, -20, HexCell{0, 0}},
        {"odd column, last pixel of row 7", 400, 549, HexCell{1, 7}},
        {"odd column, below the grid", 400, 550, std::nullopt},
        {"even column, last pixel of row 7", 340, 583, HexCell{0, 7}},
        {"even column, below the grid", 340, 584, std::nullopt},
        {"the last column's right edge", 904, 300, HexCell{9, 4}},
        {"right of the grid", 905, 300, std::nullopt},
        {"between the centres of columns 2 and 3, by the formula", 506, 245, HexCell{3, 3}},
        {"fractions truncate: 382.9 is still column 0", 382.9f, 150, HexCell{0, 1}},
        {"far off the stage", -1e9f, 1e9f, std::nullopt},
    };
    for (const Touch& t : touches) EXPECT_EQ(HexGeometry::cellAtStage(t.x, t.y), t.cell) << t.what;

    struct Link {
        HexCell a, b;
        bool adjacent;
        int direction;
    };
    using G = HexGeometry;
    // Parity decides the diagonals. From the even column 2, cell (2, 3) touches rows 3 and 4 of
    // column 3; from the odd column 3, cell (3, 3) touches rows 2 and 3 of column 4. A pair that
    // is not linked, including a cell paired with itself, must give direction 0.
    const Link links[] = {
        {{0, 0}, {1, 0}, true, G::UPPER_RIGHT},
        {{0, 0}, {1, 1}, true, G::LOWER_RIGHT},
        {{0, 0}, {0, 1}, true, G::DOWN},
        {{1, 0}, {0, 0}, true, G::LOWER_LEFT},
        {{1, 0}, {0, 1}, false, 0},
        {{1, 1}, {0, 0}, true, G::UPPER_LEFT},
        {{2, 3}, {3, 3}, true, G::UPPER_RIGHT},
        {{2, 3}, {3, 4}, true, G::LOWER_RIGHT},
        {{2, 3}, {3, 2}, false, 0},
        {{2, 3}, {1, 4}, true, G::LOWER_LEFT},
        {{2, 3}, {1, 3}, true, G::UPPER_LEFT},
        {{3, 3}, {4, 2}, true, G::UPPER_RIGHT},
        {{3, 3}, {4, 3}, true, G::LOWER_RIGHT},
        {{3, 3}, {2, 2}, true, G::UPPER_LEFT},
        {{3, 3}, {2, 4}, false, 0},
        {{3, 3}, {3, 2}, true, G::UP},
        {{4, 4}, {4, 6}, false, 0},
        {{4, 4}, {6, 4}, false, 0},
        {{4, 4}, {4, 4}, false, 0},
    };
    for (const Link& l : links) {
        EXPECT_EQ(HexGeometry::adjacent(l.a, l.b), l.adjacent)
            << l.a.c << "," << l.a.r << " - " << l.b.c << "," << l.b.r;
        EXPECT_EQ(HexGeometry::adjacent(l.b, l.a), l.adjacent) << "the rule is symmetric";
        EXPECT_EQ(HexGeometry::direction(l.a, l.b), l.direction)
            << l.a.c << "," << l.a.r << " - " << l.b.c << "," << l.b.r;
    }
    // The probe order names exactly the six neighbours.
    for (const HexCell a : {HexCell{2, 3}, HexCell{3, 3}})
        for (const HexCell& n : HexGeometry::neighbours(a)) EXPECT_TRUE(HexGeometry::adjacent(a, n));
    // The order of the list is fixed as well as its content: entry 1 is the upper right neighbour
    // for an odd column and the lower right one for an even column.
    EXPECT_EQ(HexGeometry::neighbours({3, 3})[1], (HexCell{4, 2}));
    EXPECT_EQ(HexGeometry::neighbours({2, 3})[1], (HexCell{3, 4}));
}

TEST(HexGeometry, arrows_and_background_cells_by_place) {
    using G = HexGeometry;
    const int degrees[] = {G::arrowDegrees(G::UP),   G::arrowDegrees(G::UPPER_RIGHT), G::arrowDegrees(G::LOWER_RIGHT),
                           G::arrowDegrees(G::DOWN), G::arrowDegrees(G::LOWER_LEFT),  G::arrowDegrees(G::UPPER_LEFT)};
    // The angles run clockwise from pointing right, since y grows downward: 90 is down and 270 is
    // up.
    const int expected[] = {270, 330, 30, 90, 150, 210};
    for (int i = 0; i < 6; ++i) EXPECT_EQ(degrees[i], expected[i]);
    EXPECT_FLOAT_EQ(G::arrowPivotX(2), 155);
    EXPECT_FLOAT_EQ(G::arrowPivotY(2, 1), 135);
    // Column 3 is odd, so its pivot sits 33.75, half a row, above the 135 of column 2 in the same
    // row.
    EXPECT_FLOAT_EQ(G::arrowPivotY(3, 1), 101.25f);

    struct Bg {
        int c, r;
        const char* texture;
        float sx, sy, x, y;
    };
    // One texture serves several borders by mirroring, with a scale of -1 flipping an axis. The
    // top left corner turned both ways becomes the bottom right one, and the left edge flipped in
    // x becomes the right edge. Along the top and bottom the texture changes with the column's
    // parity.
    for (const Bg& b : {Bg{0, 0, "tile_topleft", 1, 1, 36.5f, 66.9f}, Bg{9, 7, "tile_topleft", -1, -1, 566.5f, 510.15f},
                        Bg{0, 7, "tile_bottomleft", 1, 1, 36.5f, 542.4f},
                        Bg{9, 0, "tile_bottomleft", -1, -1, 566.5f, 33.15f}, Bg{5, 0, "tile_top", 1, 1, 330.5f, 32.15f},
                        Bg{4, 7, "tile_top", 1, -1, 272.5f, 544.4f}, Bg{4, 0, "tile_top2", 1, 1, 272.5f, 65.9f},
                        Bg{3, 7, "tile_top2", 1, -1, 214.5f, 510.65f}, Bg{0, 3, "tile_left", 1, 1, 36.5f, 270.4f},
                        Bg{9, 3, "tile_left", -1, 1, 566.5f, 236.65f}, Bg{3, 3, "tile", 1, 1, 214.5f, 236.65f},
                        Bg{4, 3, "tile2", 1, 1, 272.5f, 270.4f}, Bg{5, 6, "tile3", 1, 1, 330.5f, 439.15f}}) {
        const G::Background g = G::background(b.c, b.r);
        EXPECT_EQ(g.texture, b.texture) << b.c << "," << b.r;
        EXPECT_EQ(g.scaleX, b.sx) << b.c << "," << b.r;
        EXPECT_EQ(g.scaleY, b.sy) << b.c << "," << b.r;
        // Positions are float sums and need a tolerance, whereas the scales are exactly 1 or -1.
        EXPECT_NEAR(g.x, b.x, 1e-3) << b.c << "," << b.r;
        EXPECT_NEAR(g.y, b.y, 1e-3) << b.c << "," << b.r;
    }
}

}  // namespace
}  // namespace game::test
