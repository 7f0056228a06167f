#pragma once

#include <string>

namespace game::match3 {

// What the board did, in the order it did it, for its view to animate and its screen to
// answer. Cells are (row, col); tiles are the board's tile ids; -1 where a field does not apply.
struct Match3Event {
    enum class Type {
        Swap,          // tile glides to toRow/toCol in duration (value 1: a tentative swap's ease)
        Remove,        // tile's removal begins (0.4 s): slides to toRow/toCol, or shrinks; value 1: vanishes
        Fall,          // tile falls from fromRow (negative above the board) to row in duration
        Land,          // tile rests at row/col
        ChangeType,    // tile becomes the power-up kind (0.2 s shrink, then 0.2 s growth)
        Effect,        // one-shot clip name ("bomb", "dynamite", "match") at row/col
        Fire,          // a fire emitter glides in 0.2 s from row/col to toRow/toCol
        WebHit,        // the web at row/col: value 1 became small, 0 cleared (burst for 0.5 s)
        Sound,         // sound name
        ItemMatched,   // a plain tile removed; value is the drop progress before its cap
        TargetCopy,    // a copy of tile's kind flies to slot value (targetTweening already raised)
        Delivered,     // a drop item delivered at row/col: the found message and a stamp
        JellyCleared,  // a web cleared completely
        Moves,         // the moves left changed to value
        MoveBonus,     // value moves given back ("+1 Energy")
        Score,         // value added to the money counter
        Tutorial,      // tutorial trigger name
        Settle,        // the board has come to rest: the screen's settle handling
        Hint,          // tile starts a hint of value pulses of 1.3 s; with toRow/toCol, the star's cell
        HintEnd,       // the hint on show ends
        ShuffleOff,    // every tile flies off above the board (2 s)
        ShuffleBack,   // the tiles, dealt again, glide back to their cells
        ShuffleDone,   // the reshuffle is over; touches are taken again
    };

    Type type = Type::Swap;
    int tile = -1;
    int row = -1;
    int col = -1;
    int toRow = -1;
    int toCol = -1;
    int fromRow = 0;
    int kind = 0;
    int value = 0;
    double duration = 0;
    std::string name = {};
};

}  // namespace game::match3
