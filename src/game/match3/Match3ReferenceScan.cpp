/*
 * Answers by brute force whether a board holds a run or a move. Both checks take the board's kinds
 * and leave the scanning to anyRun. hasMove tries its swaps in its own grid, so the live board
 * stays untouched.
 */
#include "game/match3/Match3ReferenceScan.h"

#include "game/match3/Match3Game.h"

#include <utility>

namespace game::match3 {

namespace {

using Grid = Match3Game::Grid;
constexpr int kRows = Match3Game::ROWS;
constexpr int kCols = Match3Game::COLS;

int& cell(Grid& g, int r, int c) { return g[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)]; }

bool anyRun(const Grid& g) {
    Grid copy = g;
    for (int r = 0; r < kRows; ++r)
        for (int c = 0; c < kCols; ++c) {
            const int k = cell(copy, r, c);
            if (!Match3Tile::plainKind(k)) continue;
            // A run is recognised from its first cell, looking right and down: one in columns 2 to
            // 4 is found at c = 2.
            if (c + 2 < kCols && cell(copy, r, c + 1) == k && cell(copy, r, c + 2) == k) return true;
            if (r + 2 < kRows && cell(copy, r + 1, c) == k && cell(copy, r + 2, c) == k) return true;
        }
    return false;
}

}  // namespace

bool Match3ReferenceScan::hasRun(const Match3Game& board) { return anyRun(board.kinds()); }

bool Match3ReferenceScan::hasMove(const Match3Game& board) {
    Grid g = board.kinds();
    for (int r = 0; r < kRows; ++r)
        for (int c = 0; c < kCols; ++c)
            if (Match3Tile::powerUpKind(cell(g, r, c))) return true;
    for (int r = 0; r < kRows; ++r)
        for (int c = 0; c < kCols; ++c)
            for (const auto& [dr, dc] : {std::pair{0, 1}, std::pair{1, 0}}) {
                // Right and down neighbours are enough to try each adjacent pair once.
                if (r + dr >= kRows || c + dc >= kCols) continue;
                std::swap(cell(g, r, c), cell(g, r + dr, c + dc));
                const bool run = anyRun(g);
                // Undone before the result is used, so the next try starts from the real board.
                std::swap(cell(g, r, c), cell(g, r + dr, c + dc));
                if (run) return true;
            }
    return false;
}

}  // namespace game::match3
