#include "game/items/ItemGrid.h"

#include <cmath>

namespace game {

std::optional<ItemGrid::Cell> ItemGrid::cellAt(float x, float y, bool craftingTab) {
    // Far off the stage is no cell (and no int overflow).
    if (!(std::fabs(x) < 1e6f) || !(std::fabs(y) < 1e6f)) return std::nullopt;
    const float dy = y - kTop, dx = x - kLeft;
    // Remainders keep the sign of the distance, so a point just above or left of the grid
    // still counts as its first row or column.
    if (std::fmod(dy, kRowStep) > kRowHeight) return std::nullopt;
    Cell c;
    c.visibleRow = static_cast<int>(std::trunc(dy / kRowStep));
    const float ratio = dx / kColumnStep;
    if (craftingTab && ratio >= 6 && ratio <= 7) {
        c.column = 5;
        return c;
    }
    if (std::fmod(dx, kColumnStep) > kColumnWidth) return std::nullopt;
    c.column = static_cast<int>(std::trunc(ratio));
    return c;
}

}  // namespace game
