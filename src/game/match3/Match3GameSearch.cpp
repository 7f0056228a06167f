// The move search, the hint and the deals (the first board and the reshuffle).
#include "game/match3/Match3Game.h"

namespace game::match3 {

using Type = Match3Event::Type;

namespace {

// Indexed by the direction constants, so the order of the rows must match their values.
constexpr int kNeighbour[4][2] = {{-1, 0}, {0, -1}, {0, 1}, {1, 0}};  // UP, LEFT, RIGHT, DOWN

}  // namespace

void Match3Game::addCandidate(bool collect, int pieceRow, int pieceCol, int dir, int p1, int p2) {
    if (!collect) return;
    auto& list = at(pieceRow, pieceCol)->possibleMatches[static_cast<std::size_t>(dir)];
    list.push_back(p1);
    if (p2 >= 0) list.push_back(p2);
}

// Looks for two tiles of one kind that a third can join in a single step, then for power-ups.
// Without collect it stops at the first hit, which is all shuffleTiles needs. With collect it
// scans the whole board and stores, on the piece that would move, the ids of the two waiting tiles
// under the direction of the move, for highlightPossibleMoves to read.
bool Match3Game::checkPossibleMoves(bool collect) {
    if (collect)
        for (auto& tile : m_tiles)
            for (auto& list : tile.possibleMatches) list.clear();
    const auto kind = [this](int r, int c) {
        const Match3Tile* x = at(r, c);
        return x ? x->type : 0;
    };
    const auto powerUp = [this](int r, int c) {
        const Match3Tile* x = at(r, c);
        return x && x->isPowerUp();
    };
    const auto first = [this](int r, int c) {
        const Match3Tile* x = at(r, c);
        return x && x->isPlain() && !x->tweening;
    };
    const auto id = [this](int r, int c) { return at(r, c)->id; };
    bool found = false;
    // One position of a piece of kind k moving in dir into the cell (ir, ic). True ends the search.
    const auto offer = [&](int k, int pr, int pc, int dir, int ir, int ic, int p1, int p2) {
        // The gap may not hold a power-up: swap skips the match check when a power-up fires, so
        // the piece would complete no run.
        if (!onGrid(pr, pc) || kind(pr, pc) != k || powerUp(ir, ic)) return false;
        found = true;
        addCandidate(collect, pr, pc, dir, p1, p2);
        // While collecting, the answer is false even after a hit, so the || chains below try every
        // position.
        return !collect;
    };

    // Side-by-side pair. For (3,2) and (3,3) the gaps are (3,1) and (3,4): the left one can be
    // filled from (2,1), (3,0) or (4,1), the right one from (2,4), (3,5) or (4,4).
    for (int r = 0; r < ROWS; ++r)
        for (int c = 0; c + 1 < COLS; ++c) {
            if (!first(r, c) || kind(r, c + 1) != kind(r, c)) continue;
            const int k = kind(r, c);
            const int a = id(r, c);
            const int b = id(r, c + 1);
            if (offer(k, r - 1, c - 1, DOWN, r, c - 1, a, b) || offer(k, r, c - 2, RIGHT, r, c - 1, a, b) ||
                offer(k, r + 1, c - 1, UP, r, c - 1, a, b) || offer(k, r - 1, c + 2, DOWN, r, c + 2, a, b) ||
                offer(k, r, c + 3, LEFT, r, c + 2, a, b) || offer(k, r + 1, c + 2, UP, r, c + 2, a, b))
                return true;
        }
    // Stacked pair. For (3,2) and (4,2) the gap above, (2,2), is reached from (2,1), (1,2) or
    // (2,3), and the gap below, (5,2), from (5,1), (6,2) or (5,3).
    for (int r = 0; r + 1 < ROWS; ++r)
        for (int c = 0; c < COLS; ++c) {
            if (!first(r, c) || kind(r + 1, c) != kind(r, c)) continue;
            const int k = kind(r, c);
            const int a = id(r, c);
            const int b = id(r + 1, c);
            if (offer(k, r - 1, c - 1, RIGHT, r - 1, c, a, b) || offer(k, r - 2, c, DOWN, r - 1, c, a, b) ||
                offer(k, r - 1, c + 1, LEFT, r - 1, c, a, b) || offer(k, r + 2, c - 1, RIGHT, r + 2, c, a, b) ||
                offer(k, r + 3, c, UP, r + 2, c, a, b) || offer(k, r + 2, c + 1, LEFT, r + 2, c, a, b))
                return true;
        }
    // Two of a kind with one cell between them: for (3,2) and (3,4) the piece must drop into (3,3)
    // from (2,3) or rise into it from (4,3).
    for (int r = 0; r < ROWS; ++r)
        for (int c = 0; c + 2 < COLS; ++c) {
            if (!first(r, c) || kind(r, c + 2) != kind(r, c) || powerUp(r, c + 1)) continue;
            const int k = kind(r, c);
            const int a = id(r, c);
            const int b = id(r, c + 2);
            if (r > 0 && offer(k, r - 1, c + 1, DOWN, r, c + 1, a, b)) return true;
            if (r < ROWS - 1 && offer(k, r + 1, c + 1, UP, r, c + 1, a, b)) return true;
        }
    for (int r = 0; r + 2 < ROWS; ++r)
        for (int c = 0; c < COLS; ++c) {
            if (!first(r, c) || kind(r + 2, c) != kind(r, c) || powerUp(r + 1, c)) continue;
            const int k = kind(r, c);
            const int a = id(r, c);
            const int b = id(r + 2, c);
            if (c > 0 && offer(k, r + 1, c - 1, RIGHT, r + 1, c, a, b)) return true;
            if (c < COLS - 1 && offer(k, r + 1, c + 1, LEFT, r + 1, c, a, b)) return true;
        }
    for (int r = 0; r < ROWS; ++r)
        for (int c = 0; c < COLS; ++c) {
            if (!powerUp(r, c)) continue;
            // One direction is enough for a power-up: up, or down from the top row. The sideways
            // choices are reached only on a board of a single row.
            const int dir = r > 0 ? UP : r < ROWS - 1 ? DOWN : c > 0 ? LEFT : RIGHT;
            const Match3Tile* partner = at(r + kNeighbour[dir][0], c + kNeighbour[dir][1]);
            found = true;
            if (!collect) return true;
            if (partner) addCandidate(true, r, c, dir, partner->id, -1);
        }
    return found;
}

// Counts the moves that qualify, draws one by number and finds it again in a second walk, so both
// walks must keep the same order and filter. With 7 moves and a draw of 3, the third tile and
// direction in row order is highlighted along with its partners. An onlyKind of -1 accepts every
// kind.
void Match3Game::highlightPossibleMoves(int cycles, int onlyKind, bool firstOnly) {
    checkPossibleMoves(true);
    const auto counts = [onlyKind](const Match3Tile& x, int dir) {
        return !x.possibleMatches[static_cast<std::size_t>(dir)].empty() && (onlyKind == -1 || x.type == onlyKind);
    };
    int count = 0;
    for (int r = 0; r < ROWS; ++r)
        for (int c = 0; c < COLS; ++c)
            if (const Match3Tile* x = at(r, c))
                for (int dir = 0; dir < 4; ++dir) count += counts(*x, dir) ? 1 : 0;
    // With no move, pick stays 0 and cannot equal n, which is at least 1 when compared.
    const int pick = count > 0 ? m_random(1, count) : 0;
    int n = 0;
    for (int r = 0; r < ROWS; ++r)
        for (int c = 0; c < COLS; ++c) {
            Match3Tile* x = at(r, c);
            if (!x) continue;
            for (int dir = 0; dir < 4; ++dir) {
                auto& list = x->possibleMatches[static_cast<std::size_t>(dir)];
                if (counts(*x, dir)) {
                    ++n;
                    if (firstOnly ? n == 1 : n == pick) {
                        tweenHighlight(x->id, true, cycles);
                        // The stars start on the tile and glide one cell toward the move after 1 s.
                        emit({.type = Type::Hint,
                              .tile = x->id,
                              .row = r,
                              .col = c,
                              .toRow = r + kNeighbour[dir][0],
                              .toCol = c + kNeighbour[dir][1],
                              .value = cycles});
                        const std::vector<int> partners = list;
                        list.clear();
                        for (const int p : partners) {
                            if (t(p).highlighting) continue;
                            tweenHighlight(p, true, cycles);
                            emit({.type = Type::Hint, .tile = p, .row = t(p).row, .col = t(p).col, .value = cycles});
                        }
                    }
                }
                list.clear();
            }
        }
}

// Each call uses up one cycle and schedules the next step. With 2 cycles, the starting call leaves
// 1, a later call without start leaves 0, and the one after that ends the hint.
void Match3Game::tweenHighlight(int id, bool start, int cycles) {
    Match3Tile& tile = t(id);
    if (start) {
        if (!tile.highlighting) m_highlightedTiles.push_back(id);
        tile.highlighting = true;
        tile.tweenCount = cycles;
        // The scheduled pulse carries this number, so one left from an earlier start can be told
        // apart.
        ++tile.pulseSerial;
    }
    // The first tile to run out ends the hint for all highlighted tiles and starts the cooldown.
    if (tile.tweenCount <= 0) {
        tile.highlighting = false;
        m_highlightTimer = highlightCooldown;
        stopHighlight();
        return;
    }
    --tile.tweenCount;
    // A pulse: 0.3 s still, 0.5 s growing to 1.2, 0.5 s back.
    schedule(1.3, StepKind::Pulse, id, tile.pulseSerial);
}

void Match3Game::stopHighlight() {
    if (m_highlightedTiles.empty()) return;
    for (auto it = m_highlightedTiles.rbegin(); it != m_highlightedTiles.rend(); ++it) {
        Match3Tile& tile = t(*it);
        ++tile.pulseSerial;
        tile.highlighting = false;
    }
    m_highlightedTiles.clear();
    emit({.type = Type::HintEnd});
}

// Deals new kinds to tiles of type below 100 and leaves the rest as they are, repeating until a
// move exists. After 1000 deals without one, the last deal stays.
void Match3Game::shuffleTiles() {
    stopHighlight();
    // Each plain tile is dealt against the tiles dealt before it in this deal, never against
    // the kinds it replaces, so a kind without a run always exists.
    for (int attempt = 0; attempt < 1000; ++attempt) {
        for (int r = 0; r < ROWS; ++r)
            for (int c = 0; c < COLS; ++c)
                if (Match3Tile* x = at(r, c); x && x->type < 100) x->type = 0;
        for (int r = 0; r < ROWS; ++r)
            for (int c = 0; c < COLS; ++c)
                if (Match3Tile* x = at(r, c); x && x->type < 100) resetTile(x->id, true);
        if (checkPossibleMoves(false)) return;
    }
}

// The flag makes touch and swapCells refuse input and keeps a second call from scheduling another
// ShuffleMid.
void Match3Game::noPossibleMoves() {
    if (m_isShuffling || m_disposed) return;
    m_isShuffling = true;
    emit({.type = Type::ShuffleOff});
    schedule(2.0, StepKind::ShuffleMid);
}

}  // namespace game::match3
