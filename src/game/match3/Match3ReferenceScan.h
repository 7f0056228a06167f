#pragma once

namespace game::match3 {

class Match3Game;

// The slow, obvious answer to "is there a move?", kept to check the board's move search and to
// time it against: every neighbour swap is tried on a copy of the kinds and the whole board is
// scanned for a run of three; a power-up anywhere is a move.
class Match3ReferenceScan {
public:
    static bool hasMove(const Match3Game& board);
    // A run of three or more plain tiles anywhere on the board.
    static bool hasRun(const Match3Game& board);
};

}  // namespace game::match3
