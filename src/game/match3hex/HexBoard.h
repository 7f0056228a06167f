#pragma once

#include "game/match3hex/HexCell.h"
#include "game/match3hex/HexGeometry.h"
#include "game/match3hex/HexMoveSearch.h"
#include "game/match3hex/HexStepQueue.h"
#include "game/match3hex/HexTileState.h"

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace game::match3hex {

class HexBoardListener;
class HexRandom;

// The honey board's rules: 8 rows by 10 columns of hexagonal cells, the drag chain, the
// clear, gravity and refill, the move search and the reshuffle. Timed steps run on its own
// queue as the screen advances it; the view hears of every change through the listener.
class HexBoard {
public:
    static constexpr int ROWS = HexGeometry::ROWS;
    static constexpr int COLS = HexGeometry::COLS;
    static constexpr int HONEY = 0, BLUE = 1, GREEN = 2, PINK = 3, PURPLE = 4, RED = 5, YELLOW = 6;
    static constexpr int KINDS = 7;
    static constexpr const char* kNoMoves = "NO POSSIBLE MOVES!";

    // Keeps both references for its whole life.
    HexBoard(HexRandom& random, HexBoardListener* listener = nullptr);

    // The opening deal: 80 kinds row by row, no overlays, no move search.
    void deal();

    // The grid.
    int tileId(HexCell cell) const {
        return tilesAr[static_cast<std::size_t>(cell.r)][static_cast<std::size_t>(cell.c)];
    }
    const HexTileState& tile(int id) const { return m_tiles.at(static_cast<std::size_t>(id)); }
    const HexTileState& at(HexCell cell) const { return tile(tileId(cell)); }
    // The cell a tile is in now.
    HexCell cellOf(int id) const;
    const std::vector<HexCell>& chain() const { return selectedList; }

    // A touch that began or moved over a cell (none off the grid), and the touch's end.
    void touchCell(std::optional<HexCell> cell);
    void touchStage(float stageX, float stageY) { touchCell(HexGeometry::cellAtStage(stageX, stageY)); }
    void release();

    // Moves the board's clock on (the screen skips it while paused).
    void advance(double seconds) { m_steps.advance(seconds); }
    double now() const { return m_steps.now(); }
    // Nothing falling, nothing queued: the board is at rest.
    bool settled() const { return m_steps.pending() == 0; }
    // Drops every queued step (the game ends).
    void stop() { m_steps.clear(); }

    // The move search: a group of three or more linked tiles of one kind, overlaid tiles too.
    bool checkPossibleMoves();
    // The notice, the fly-off, the re-deal until a move exists and the fly-back.
    void noPossibleMoves();

    // Lays kinds and overlays: 8 words of 10, a digit the kind, a letter a..g that kind under
    // an overlay. A bad word leaves the board as it was and names the row.
    std::string lay(const std::vector<std::string>& rows);
    // Sets one cell's kind (the tutorial board).
    void setType(HexCell cell, int type);
    // The board in `lay` form, row by row.
    std::vector<std::string> layout() const;

    // Kind of the tiles sent to the counter; overlays on refills; the overlay cap.
    int targetType = HONEY;
    bool enableFrozen = true;
    int maxFrozenTile = 5;
    // While it answers true (the tutorial's text box shows) only honey joins a chain.
    std::function<bool()> honeyOnly;

    int totalFrozenTile = 0;
    int dropsLeft = 0;
    bool isShuffling = false;
    int lastSelectedX = -1;
    int lastSelectedY = -1;

private:
    HexTileState& mut(HexCell cell) { return m_tiles[static_cast<std::size_t>(tileId(cell))]; }
    void resetTile(HexTileState& t, bool refill);
    void setFrozen(HexTileState& t, bool frozen);
    void matchAndDrop();
    void gravity();
    void addNewPieces();
    void addNewPieceComplete(int id);
    void addAllPieceCompleted();
    void tweenOutsideToShuffle();
    void shuffleTiles();
    void dropChain();

    HexRandom& m_random;
    HexBoardListener* m_listener;
    HexStepQueue m_steps;
    std::array<HexTileState, ROWS * COLS> m_tiles{};
    std::array<std::array<int, COLS>, ROWS> tilesAr{};
    std::vector<HexCell> selectedList;
    HexMoveSearch m_search;
};

}  // namespace game::match3hex
