#include "game/items/ItemGrid.h"

#include <gtest/gtest.h>

#include <optional>

namespace game::test {
namespace {

TEST(ItemGrid, stage_points_fall_on_rows_and_columns_of_the_tab) {
    using Cell = ItemGrid::Cell;
    struct Case {
        float x, y;
        bool crafting;
        std::optional<Cell> want;
    };
    const Case cases[] = {
        {358, 183, false, Cell{0, 0}},    {333, 150, false, Cell{0, 0}},  // the grid's corner
        {376, 210, false, Cell{0, 0}},                                    // 43 and 60 in: still on the picture
        {377, 183, false, std::nullopt},                                  // between two columns
        {358, 211, false, std::nullopt},                                  // between two rows
        {358, 256, false, Cell{1, 0}},    {558, 392, false, Cell{2, 4}},
        {330, 183, false, Cell{0, 0}},   // toward zero: just left of the grid is its first column
        {358, 140, false, Cell{0, 0}},   // and just above it its first row
        {608, 183, false, Cell{0, 5}},   // over the claim button
        {658, 183, false, Cell{0, 6}},   // the gift: no item column
        {658, 183, true, Cell{0, 5}},    // the amulet, on the crafting tab
        {633, 320, true, std::nullopt},  // between rows even there
        {683, 362, true, Cell{2, 5}},     {684, 183, true, Cell{0, 7}},
        {1e9f, 183, false, std::nullopt},
    };
    for (const Case& c : cases) {
        const auto got = ItemGrid::cellAt(c.x, c.y, c.crafting);
        EXPECT_EQ(got.has_value(), c.want.has_value()) << c.x << "," << c.y << " crafting " << c.crafting;
        if (got && c.want) {
            EXPECT_EQ(got->visibleRow, c.want->visibleRow) << c.x << "," << c.y;
            EXPECT_EQ(got->column, c.want->column) << c.x << "," << c.y;
        }
    }
}

}  // namespace
}  // namespace game::test
