// Refills of emptied columns, landings and cascades, and the settle signal.
#include "game/match3/Match3Game.h"

namespace game::match3 {

using Type = Match3Event::Type;

// Closes the column from the bottom up: each hole takes the nearest tile above it or, when none is
// left, a recycled one from over the board. With holes at rows 3 and 4, the tiles above drop two
// rows in 0.3 s, and the new ones for rows 1 and 0 start at -1 and -2 and also take 0.3 s, so the
// column moves as one block.
void Match3Game::dropNewTiles(int col) {
    const auto empty = [this, col](int r) {
        return m_grid[static_cast<std::size_t>(r)][static_cast<std::size_t>(col)] < 0;
    };
    bool defer = false;
    if (col == m_swappedColA || col == m_swappedColB) {
        for (int r = ROWS - 1; r >= 0; --r)
            if (empty(r)) {
                // Rows count downwards, so a lowest hole at row 6 with the swap in row 4 waits, as
                // filling it would pull the swapped cell down; one at row 2 does not.
                defer = r > m_swappedRow;
                break;
            }
    }
    // A swapping tile above a hole would be moved in its glide: wait for the swap.
    for (int r = ROWS - 1, holes = 0; r >= 0 && !defer; --r) {
        if (empty(r))
            ++holes;
        else if (holes > 0 && at(r, col)->isSwapping)
            defer = true;
    }
    if (defer) {
        // The holes stay as they are; this flag records that the column is still owed a refill.
        m_dropTileAfterSwap[static_cast<std::size_t>(col)] = true;
        return;
    }
    int& stacked = m_tilesToDrop[static_cast<std::size_t>(col)];
    for (int r = ROWS - 1; r >= 0; --r) {
        if (!empty(r)) continue;
        int r2 = r - 1;
        while (r2 >= 0 && empty(r2)) --r2;
        if (r2 >= 0) {
            Match3Tile& x = *at(r2, col);
            m_grid[static_cast<std::size_t>(r)][static_cast<std::size_t>(col)] = x.id;
            m_grid[static_cast<std::size_t>(r2)][static_cast<std::size_t>(col)] = -1;
            // Grid and row name the destination from the start of the fall; isDropping tells that
            // the tile is not there yet.
            x.row = r;
            fall(x, r, r2, 0.2 + 0.05 * (r - r2));
        } else {
            if (m_unusedTiles.empty()) break;  // the counts are out of step; leave the hole
            const int id = m_unusedTiles.back();
            m_unusedTiles.pop_back();
            resetTile(id, false);
            const int k = ++stacked;
            Match3Tile& x = t(id);
            m_grid[static_cast<std::size_t>(r)][static_cast<std::size_t>(col)] = id;
            x.row = r;
            x.col = col;
            fall(x, r, -k, 0.2 + 0.05 * (r + k));
        }
    }
    stacked = 0;
}

void Match3Game::fall(Match3Tile& tile, int toRow, int fromRow, double seconds) {
    tile.isDropping = true;
    countMoving(tile);
    // Voids the landing step of any earlier fall of this tile.
    ++tile.fallSerial;
    m_settled = false;
    emit({.type = Type::Fall,
          .tile = tile.id,
          .row = toRow,
          .col = tile.col,
          .fromRow = fromRow,
          .kind = tile.type,
          .value = tile.picture,
          .duration = seconds});
    schedule(seconds, StepKind::FallLand, tile.id, tile.fallSerial);
}

void Match3Game::landed(int id) {
    Match3Tile& tile = t(id);
    tile.isDropping = false;
    // The flag ensures that a tile is taken off the moving count once.
    if (tile.tweening) {
        --m_tilesTweening;
        tile.tweening = false;
    }
    emit({.type = Type::Land, .tile = id, .row = tile.row, .col = tile.col});
    if (tile.removeAfterDrop) {
        tile.removeAfterDrop = false;
        remove(id);
    } else {
        checkMatch(id, false);
    }
    if (tile.isDropItem() && tile.row == ROWS - 1) remove(id);
    // Tested last, because the match or removal above can set more tiles moving, and then a later
    // landing asks for the settle.
    if (m_tilesTweening <= 0 && m_play.targetTweening <= 0 && !m_isSwapping) {
        m_highlightTimer = highlightCooldown;
        allTilesTweenComplete();
    }
}

// Each call raises the serial and so voids the checks already queued: after calls at 1.00 and
// 1.03, the check due at 1.05 is ignored and the one at 1.08 counts.
void Match3Game::allTilesTweenComplete() {
    m_highlightTimer = highlightCooldown;
    if (m_isSwapping) return;
    // Many landings of one frame make one call of the screen, 0.05 s after the last.
    ++m_settleSerial;
    schedule(0.05, StepKind::Settle, -1, m_settleSerial);
}

}  // namespace game::match3
