#pragma once

namespace game::match3hex {

// One of the board's 80 tiles: it keeps its id for the whole game and only trades cells
// within its column. Resting is none of selected, empty and dropping; the overlay is apart.
struct HexTileState {
    int id = 0;
    int type = 0;
    bool selected = false;
    // Under a wooden overlay: a clear breaks the overlay instead of the tile.
    bool frozen = false;
    // Cleared, parked above the board until the refill deals it again.
    bool empty = false;
    // Falling to its cell.
    bool dropping = false;
};

}  // namespace game::match3hex
