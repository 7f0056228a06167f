/*
 * Scans the cells in row order and grows a same-kind probe from each until one proves three linked
 * tiles. run() lends the grid to the recursive checkMoves() through m_kinds for one search only,
 * and either of them can raise the shared flag that stops both.
 */
#include "game/match3hex/HexMoveSearch.h"

namespace game::match3hex {

bool HexMoveSearch::run(const Kinds& kinds) {
    m_kinds = &kinds;
    for (auto& row : checkVisited) row.fill(false);
    possibleMovesFound = false;
    for (int r = 0; r < HexGeometry::ROWS && !possibleMovesFound; ++r)
        for (int c = 0; c < HexGeometry::COLS && !possibleMovesFound; ++c) {
            const int type = kinds[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)];
            if (type == kEmpty) continue;
            // A start whose probe met three tiles without reaching depth 3 (a star) counts too.
            if (checkMoves(c, r, 1, type) > 2) possibleMovesFound = true;
        }
    m_kinds = nullptr;
    return possibleMovesFound;
}

int HexMoveSearch::checkMoves(int c, int r, int depth, int type) {
    if (possibleMovesFound || !HexGeometry::onGrid(c, r)) return 0;
    bool& visited = checkVisited[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)];
    const int here = (*m_kinds)[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)];
    if (visited || here == kEmpty || here != type) return 0;
    if (depth == 3) {
        possibleMovesFound = true;
        return 1;
    }
    visited = true;
    int sum = 1;
    // From the middle of a line of three, the two neighbours each return 1, so the sum is 1 + 1 +
    // 1 = 3 and run() accepts it.
    for (const HexCell& n : HexGeometry::neighbours({c, r})) sum += checkMoves(n.c, n.r, depth + 1, type);
    return sum;
}

}  // namespace game::match3hex
