/*
 * Does the arithmetic of a staggered grid: columns lie 58 apart, rows 67.5 apart, and even columns
 * hang 33.75 lower. That stagger makes the side neighbours depend on the column's parity, a rule
 * that adjacent, neighbours and direction each spell out and must keep in agreement. Nothing here
 * holds state or checks that a cell passed in is on the grid.
 */
#include "game/match3hex/HexGeometry.h"

#include <cmath>

namespace game::match3hex {
namespace {

// Truncates toward zero; points far off the stage count as far off the grid.
int truncated(float v) {
    // Converting NaN or a float beyond int's range is undefined in C++, so such values are
    // replaced before the cast.
    if (!std::isfinite(v)) return -100000;
    if (v > 100000) return 100000;
    if (v < -100000) return -100000;
    return static_cast<int>(v);
}

float evenDrop(int c) { return c % 2 == 0 ? 33.75f : 0.0f; }

}  // namespace

HexGeometry::Point HexGeometry::centre(int c, int r) {
    // Column 2, row 1 gives y = 67.5 + 36 + 33.75 = 137.25, cut to 137, and x = 157.
    const double y = 67.5 * r + 36 + (c % 2 == 0 ? 33.75 : 0.0);
    return {58 * c + 41, static_cast<int>(y)};
}

std::optional<HexCell> HexGeometry::cellAtStage(float stageX, float stageY) {
    const int px = truncated(stageX - ORIGIN_X);
    const int py = truncated(stageY - ORIGIN_Y);
    // The column comes first because the row depends on its drop. Stage point (450, 150) becomes
    // (130, 140): column 125 / 58 = 2, row (140 - 33.75) / 67.5 = 1. Truncation also lets points
    // slightly left of the grid fall into column 0.
    const int c = (px - 5) / 58;
    if (c < 0 || c >= COLS) return std::nullopt;
    const int r = static_cast<int>((static_cast<float>(py) - evenDrop(c)) / 67.5f);
    if (r < 0 || r >= ROWS) return std::nullopt;
    return HexCell{c, r};
}

bool HexGeometry::adjacent(HexCell a, HexCell b) {
    if (b.c == a.c) return b.r == a.r - 1 || b.r == a.r + 1;
    if (b.c != a.c - 1 && b.c != a.c + 1) return false;
    // Cell (2, 3) touches rows 3 and 4 beside it, while (3, 3) touches rows 2 and 3. A cell is not
    // its own neighbour.
    if (a.c % 2 == 0) return b.r == a.r || b.r == a.r + 1;
    return b.r == a.r - 1 || b.r == a.r;
}

std::array<HexCell, 6> HexGeometry::neighbours(HexCell a) {
    const int c = a.c, r = a.r;
    // An index does not name a fixed direction: entry 0 is upper right for an even column but
    // lower right for an odd one.
    if (c % 2 == 0) return {{{c + 1, r}, {c + 1, r + 1}, {c, r + 1}, {c - 1, r + 1}, {c - 1, r}, {c, r - 1}}};
    return {{{c + 1, r}, {c + 1, r - 1}, {c, r + 1}, {c - 1, r - 1}, {c - 1, r}, {c, r - 1}}};
}

int HexGeometry::direction(HexCell a, HexCell b) {
    const int dc = b.c - a.c;
    // The row of the upper of the two neighbours on a side.
    const int upper = a.c % 2 == 0 ? a.r : a.r - 1;
    if (dc == 0) {
        if (b.r == a.r - 1) return UP;
        if (b.r == a.r + 1) return DOWN;
        return 0;
    }
    if (dc != 1 && dc != -1) return 0;
    if (b.r == upper) return dc > 0 ? UPPER_RIGHT : UPPER_LEFT;
    if (b.r == upper + 1) return dc > 0 ? LOWER_RIGHT : LOWER_LEFT;
    return 0;
}

int HexGeometry::arrowDegrees(int direction) {
    // Angles grow clockwise from the right, as y runs downward. None of the six is 0, so 0 can
    // only mean no direction.
    switch (direction) {
        case UP: return 270;
        case UPPER_RIGHT: return 330;
        case LOWER_RIGHT: return 30;
        case DOWN: return 90;
        case LOWER_LEFT: return 150;
        case UPPER_LEFT: return 210;
        default: return 0;
    }
}

float HexGeometry::arrowPivotY(int c, int r) { return 67.5f * static_cast<float>(r) + 33.75f + evenDrop(c); }

HexGeometry::Background HexGeometry::background(int c, int r) {
    Background b;
    const bool top = r == 0, bottom = r == ROWS - 1, left = c == 0, right = c == COLS - 1;
    float dx = 0, dy = 0;
    // Corners go first, since a corner cell would also pass the edge tests. Opposite corners share
    // a texture, turned half round by the two negative scales.
    if (left && top) {
        b.texture = "tile_topleft", dx = -4, dy = -1;
    } else if (right && bottom) {
        b.texture = "tile_topleft", b.scaleX = b.scaleY = -1, dx = 4, dy = 3.5f;
    } else if (left && bottom) {
        b.texture = "tile_bottomleft", dx = -4, dy = 2;
    } else if (right && top) {
        b.texture = "tile_bottomleft", b.scaleX = b.scaleY = -1, dx = 4, dy = -1;
    } else if (top) {
        // Odd columns jut out at the top and even ones at the bottom, so the parity test flips
        // between the two edges.
        b.texture = c % 2 == 1 ? "tile_top" : "tile_top2", dy = -2;
    } else if (bottom) {
        b.texture = c % 2 == 0 ? "tile_top" : "tile_top2", b.scaleY = -1, dy = 4;
    } else if (left) {
        b.texture = "tile_left", dx = -4;
    } else if (right) {
        b.texture = "tile_left", b.scaleX = -1, dx = 4;
    } else {
        static constexpr std::string_view kInner[] = {"tile", "tile2", "tile3"};
        b.texture = kInner[c % 3];
    }
    b.x = 58.0f * static_cast<float>(c) + 40.5f + dx;
    b.y = 67.5f * static_cast<float>(r) + 34.15f + evenDrop(c) + dy;
    return b;
}

}  // namespace game::match3hex
