#pragma once

#include "game/match3hex/HexCell.h"

#include <array>
#include <optional>
#include <string_view>

namespace game::match3hex {

// Where the honey board's cells lie: centres, the cell under a touch, neighbours, arrows and
// the background cells. Board coordinates have their origin at the tile container (320, 10).
class HexGeometry {
public:
    static constexpr int ROWS = 8;
    static constexpr int COLS = 10;
    static constexpr float TILE_WIDTH = 68;
    static constexpr float TILE_HEIGHT = 67.5f;
    static constexpr float EXTRA_WIDTH = 10;
    static constexpr float ORIGIN_X = 320;
    static constexpr float ORIGIN_Y = 10;
    // Where a cleared tile waits for its refill (-TILE_HEIGHT - 100).
    static constexpr float PARK_Y = -167.5f;

    // Arrow direction ids.
    static constexpr int UPPER_RIGHT = 1, LOWER_RIGHT = 2, DOWN = 3, LOWER_LEFT = 4, UPPER_LEFT = 5, UP = 6;

    struct Point {
        int x = 0;
        int y = 0;
    };
    static bool onGrid(int c, int r) { return c >= 0 && c < COLS && r >= 0 && r < ROWS; }
    // Even columns sit half a cell lower; truncated to whole units.
    static Point centre(int c, int r);
    // The cell under a stage point; none off the grid. Quotients truncate toward zero, so a
    // point less than a row above the grid still maps to row 0.
    static std::optional<HexCell> cellAtStage(float stageX, float stageY);
    // Whether b is one of a's six neighbours (the rule of a's column).
    static bool adjacent(HexCell a, HexCell b);
    // The six neighbours in the move search's probe order (some may be off the grid).
    static std::array<HexCell, 6> neighbours(HexCell a);

    // The direction id from a to its neighbour b (0 when b is no neighbour) and its angle in degrees.
    static int direction(HexCell a, HexCell b);
    static int arrowDegrees(int direction);
    // The point the arrow of a cell turns about (not truncated).
    static float arrowPivotX(int c) { return 58.0f * static_cast<float>(c) + 39; }
    static float arrowPivotY(int c, int r);

    // The background cell under a grid cell: texture, mirroring and place (not truncated).
    struct Background {
        std::string_view texture;
        float scaleX = 1;
        float scaleY = 1;
        float x = 0;
        float y = 0;
    };
    static Background background(int c, int r);
};

}  // namespace game::match3hex
