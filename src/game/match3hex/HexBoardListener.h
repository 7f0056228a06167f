#pragma once

#include "game/match3hex/HexCell.h"

#include <string_view>

namespace game::match3hex {

// What the honey board tells its view; every call comes from the board's own steps or from a
// touch, and the view only animates what it hears.
class HexBoardListener {
public:
    virtual ~HexBoardListener() = default;
    // The tile took a new kind (deal, refill, reshuffle, laid board).
    virtual void tileDealt(int /*id*/) {}
    virtual void overlayAdded(int /*id*/) {}
    // A clear broke the overlay (leaf burst, the wood shrinks away).
    virtual void overlayBroken(int /*id*/, HexCell /*cell*/) {}
    // The chain grew by the cell (the drag sound).
    virtual void chainExtended(HexCell /*cell*/) {}
    // The tile was cleared (the clear effect and sound; it shrinks away).
    virtual void tileCleared(int /*id*/, HexCell /*cell*/) {}
    // A cleared tile of the board's target kind, for the counter.
    virtual void targetCleared(int /*id*/, HexCell /*cell*/) {}
    // The tile falls to its cell after `delay` s in `duration` s; a refilled tile starts parked above the board.
    virtual void tileFalls(int /*id*/, HexCell /*to*/, double /*delay*/, double /*duration*/, bool /*refill*/) {}
    virtual void notice(std::string_view /*text*/) {}
    // The reshuffle throws the tile to board point (x, y) turning to `angle` radians.
    virtual void tileFliesOff(int /*id*/, float /*x*/, float /*y*/, float /*angle*/, double /*duration*/) {}
    // ... and brings it back to its cell from `angle` after `delay` s, in 1 s.
    virtual void tileFliesBack(int /*id*/, HexCell /*cell*/, float /*angle*/, double /*delay*/) {}
};

}  // namespace game::match3hex
