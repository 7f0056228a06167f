#pragma once

#include "game/match3hex/HexGeometry.h"

#include <array>

namespace game::match3hex {

// Whether a chain can be made: some group of three or more tiles of one kind, each linked to
// the group by the neighbour rule. A depth-limited probe from each cell in row order, with one
// set of visited flags for the whole search; it stops at the first group found.
class HexMoveSearch {
public:
    static constexpr int kEmpty = -1;
    // Kinds by [row][column]; kEmpty for a cell that takes no part.
    using Kinds = std::array<std::array<int, HexGeometry::COLS>, HexGeometry::ROWS>;

    bool run(const Kinds& kinds);

private:
    int checkMoves(int c, int r, int depth, int type);

    const Kinds* m_kinds = nullptr;
    std::array<std::array<bool, HexGeometry::COLS>, HexGeometry::ROWS> checkVisited{};
    bool possibleMovesFound = false;
};

}  // namespace game::match3hex
