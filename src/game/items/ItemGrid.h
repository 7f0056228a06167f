#pragma once

#include <optional>

namespace game {

// Which picture of the item panel's list a stage point is over: rows 60 high from y 150, one
// every 106; columns 43 wide from x 333, one every 50 (whole parts and remainders toward
// zero). On the crafting tab the amulet's picture, 300 to 350 right of the grid's left
// edge, counts as column 5. The grid fits the panel's art; art of other sizes moves it.
class ItemGrid {
public:
    static constexpr float kTop = 150, kRowStep = 106, kRowHeight = 60;
    static constexpr float kLeft = 333, kColumnStep = 50, kColumnWidth = 43;
    struct Cell {
        int visibleRow = 0;  // from the list's top; the table row adds the page index
        int column = 0;      // 0 to 4 the five items, 5 the gift or amulet, more: nothing
        bool operator==(const Cell&) const = default;
    };
    // None when the point lies between rows or between columns.
    static std::optional<Cell> cellAt(float x, float y, bool craftingTab);
};

}  // namespace game
