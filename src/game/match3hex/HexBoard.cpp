/*
 * Carries a drag from first touch to a settled board. touchCell grows a chain, release clears it,
 * gravity closes the gaps, and a later step deals the emptied tiles in again from the top; when
 * the last of them lands, the move search either leaves the board alone or starts the reshuffle.
 * Tiles are reused: m_tiles holds state by id, and tilesAr says which id sits in which cell. The
 * grid changes at once, while the listener gets delays and durations to animate, and steps queued
 * for the same times clear the dropping flags.
 */
#include "game/match3hex/HexBoard.h"

#include "game/match3hex/HexBoardListener.h"
#include "game/match3hex/HexRandom.h"

#include <numbers>

namespace game::match3hex {
namespace {

// Stands in when no view is given, so m_listener is never null and the calls below need no check.
HexBoardListener& quiet() {
    static HexBoardListener none;
    return none;
}

// Seconds on the board's clock. A reshuffle runs notice at 0, fly-off at 1.5, re-deal and fly-back
// at 3.5, and touches again at 5.5.
constexpr double kRefillDelay = 0.4;
constexpr double kFlyOffAt = 1.5;
constexpr double kDealAfterFlyOff = 2;
constexpr double kShuffleEndsAfterFlyBack = 2;

}  // namespace

HexBoard::HexBoard(HexRandom& random, HexBoardListener* listener)
    : m_random(random), m_listener(listener ? listener : &quiet()) {
    for (int r = 0; r < ROWS; ++r)
        for (int c = 0; c < COLS; ++c) {
            // Ids start in row order, so column 3 of row 2 holds tile 23. Later moves change
            // tilesAr but not the ids.
            const int id = r * COLS + c;
            tilesAr[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)] = id;
            m_tiles[static_cast<std::size_t>(id)].id = id;
        }
}

HexCell HexBoard::cellOf(int id) const {
    for (int r = 0; r < ROWS; ++r)
        for (int c = 0; c < COLS; ++c)
            if (tilesAr[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)] == id) return {c, r};
    // No cell holds this id.
    return {-1, -1};
}

void HexBoard::deal() {
    for (int r = 0; r < ROWS; ++r)
        for (int c = 0; c < COLS; ++c) resetTile(mut({c, r}), false);
}

// Draws no kind above 4, so RED and YELLOW come only from lay or setType. Without refill an
// existing overlay stays on the tile, which is how overlays outlast a reshuffle.
void HexBoard::resetTile(HexTileState& t, bool refill) {
    t.empty = false;
    t.type = m_random.range(0, 4);
    if (refill && enableFrozen) {
        const int n = m_random.range(1, 100);
        if (n <= 10 && totalFrozenTile < maxFrozenTile) setFrozen(t, true);
    }
    m_listener->tileDealt(t.id);
}

void HexBoard::setFrozen(HexTileState& t, bool frozen) {
    // Skipping an unchanged flag keeps totalFrozenTile equal to the number of overlaid tiles. Only
    // a gain is announced here; callers report a break themselves, since that call also needs the
    // cell.
    if (t.frozen == frozen) return;
    t.frozen = frozen;
    totalFrozenTile += frozen ? 1 : -1;
    if (frozen) m_listener->overlayAdded(t.id);
}

void HexBoard::touchCell(std::optional<HexCell> cell) {
    if (isShuffling || !cell) return;
    // A drag reports the same cell many times; only entering a different one counts. The cell is
    // recorded further down, after the tile proves usable, so a finger resting on a falling tile
    // can still pick it up once it lands.
    if (cell->c == lastSelectedX && cell->r == lastSelectedY) return;
    HexTileState& t = mut(*cell);
    if (t.empty || t.dropping) return;
    if (honeyOnly && honeyOnly() && t.type != HONEY) return;
    lastSelectedX = cell->c;
    lastSelectedY = cell->r;
    if (!t.selected) {
        if (selectedList.empty()) {
            t.selected = true;
            selectedList.push_back(*cell);
            return;
        }
        const HexCell last = selectedList.back();
        // Comparing with the last cell alone is enough to keep the whole chain one kind and
        // linked. The first cell of a chain joins without chainExtended.
        if (t.type != at(last).type || !HexGeometry::adjacent(*cell, last)) return;
        t.selected = true;
        selectedList.push_back(*cell);
        m_listener->chainExtended(*cell);
        return;
    }
    // Back onto the second-to-last cell: the chain gives up its last one.
    if (selectedList.size() >= 2 && selectedList[selectedList.size() - 2] == *cell) {
        // With A, B, C held, moving back to B releases C. Touching A instead changes nothing.
        mut(selectedList.back()).selected = false;
        selectedList.pop_back();
    }
}

void HexBoard::release() {
    if (isShuffling) return;
    lastSelectedX = lastSelectedY = -1;
    // matchAndDrop reads the chain but leaves it filled, so dropChain must come after it. Chains
    // of one or two are just let go.
    if (selectedList.size() >= 3) matchAndDrop();
    dropChain();
}

void HexBoard::dropChain() {
    for (const HexCell& cell : selectedList) mut(cell).selected = false;
    selectedList.clear();
}

void HexBoard::matchAndDrop() {
    for (const HexCell& cell : selectedList) {
        HexTileState& t = mut(cell);
        // Must happen before gravity: afterwards the chain's cells may hold other tiles, and
        // dropChain would miss this one.
        t.selected = false;
        // An overlay takes the hit for its tile, which keeps its kind and place. A chain of three
        // with one overlaid tile clears two and counts only those two towards the target.
        if (t.frozen) {
            m_listener->overlayBroken(t.id, cell);
            setFrozen(t, false);
            continue;
        }
        t.empty = true;
        m_listener->tileCleared(t.id, cell);
        if (t.type == targetType) m_listener->targetCleared(t.id, cell);
    }
    gravity();
    m_steps.schedule(kRefillDelay, [this] { addNewPieces(); });
}

// Scans each column from the bottom, counting the empties passed. With rows 7 and 5 empty, row 6
// drops one to row 7 and row 4 drops two to row 6, taking 0.4 s. Swapping keeps the emptied ids in
// the grid and lifts them to the top for the refill.
void HexBoard::gravity() {
    for (int c = 0; c < COLS; ++c) {
        int gap = 0;
        for (int r = ROWS - 1; r >= 0; --r) {
            const int id = tileId({c, r});
            HexTileState& t = m_tiles[static_cast<std::size_t>(id)];
            if (t.empty) {
                ++gap;
                continue;
            }
            if (gap == 0) continue;
            auto& here = tilesAr[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)];
            auto& below = tilesAr[static_cast<std::size_t>(r + gap)][static_cast<std::size_t>(c)];
            std::swap(here, below);
            t.dropping = true;
            // An earlier landing step for this tile would otherwise clear dropping in the middle
            // of the new fall.
            m_steps.cancel(id);
            const double duration = 0.2 + 0.1 * gap;
            m_listener->tileFalls(id, {c, r + gap}, 0.4, duration, false);
            m_steps.schedule(
                0.4 + duration, [this, id] { m_tiles[static_cast<std::size_t>(id)].dropping = false; }, id);
        }
    }
}

void HexBoard::addNewPieces() {
    dropsLeft = 0;
    for (int c = 0; c < COLS; ++c) {
        int k = 0;
        int lowest = -1;
        for (int r = ROWS - 1; r >= 0; --r) {
            HexTileState& t = mut({c, r});
            if (!t.empty) continue;
            if (lowest < 0) lowest = r;
            ++k;
            resetTile(t, true);
            t.dropping = true;
            m_steps.cancel(t.id);
            const double delay = 0.2 * k, duration = 0.2 + 0.1 * (lowest + 1);
            m_listener->tileFalls(t.id, {c, r}, delay, duration, true);
            const int id = t.id;
            m_steps.schedule(
                delay + duration, [this, id] { addNewPieceComplete(id); }, id);
            ++dropsLeft;
        }
    }
    // A chain that only broke overlays leaves nothing to refill, so no landing would start the
    // move search.
    if (dropsLeft == 0) addAllPieceCompleted();
}

void HexBoard::addNewPieceComplete(int id) {
    m_tiles[static_cast<std::size_t>(id)].dropping = false;
    if (--dropsLeft == 0) addAllPieceCompleted();
}

void HexBoard::addAllPieceCompleted() {
    if (!checkPossibleMoves()) noPossibleMoves();
}

// Falling tiles count where they will land, because tilesAr already has them there.
bool HexBoard::checkPossibleMoves() {
    HexMoveSearch::Kinds kinds{};
    for (int r = 0; r < ROWS; ++r)
        for (int c = 0; c < COLS; ++c) {
            const HexTileState& t = at({c, r});
            kinds[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)] = t.empty ? HexMoveSearch::kEmpty : t.type;
        }
    return m_search.run(kinds);
}

void HexBoard::noPossibleMoves() {
    // The flag blocks a second reshuffle and, in touchCell and release, all dragging until the
    // fly-back is over.
    if (isShuffling) return;
    isShuffling = true;
    // A chain still held would outlive the tiles it names.
    lastSelectedX = lastSelectedY = -1;
    dropChain();
    m_listener->notice(kNoMoves);
    m_steps.schedule(kFlyOffAt, [this] { tweenOutsideToShuffle(); });
}

void HexBoard::tweenOutsideToShuffle() {
    for (int r = 0; r < ROWS; ++r)
        for (int c = 0; c < COLS; ++c) {
            const int id = tileId({c, r});
            const float x = 320.0f + static_cast<float>(m_random.range(-100, 100));
            const float angle = static_cast<float>(m_random.unit() * 2 * std::numbers::pi);
            const double duration = 0.5 + 1.5 * m_random.unit();
            m_listener->tileFliesOff(id, x, -110, angle, duration);
        }
    m_steps.schedule(kDealAfterFlyOff, [this] { shuffleTiles(); });
}

void HexBoard::shuffleTiles() {
    // Deals all 80 tiles afresh each round until a move exists. Ids keep their cells, so each tile
    // flies back to where it left.
    do {
        for (int r = 0; r < ROWS; ++r)
            for (int c = 0; c < COLS; ++c) {
                HexTileState& t = mut({c, r});
                resetTile(t, false);
                // A tile still marked falling has been thrown off with the rest.
                t.dropping = false;
                m_steps.cancel(t.id);
            }
    } while (!checkPossibleMoves());
    // The cancelled landings can no longer count this down.
    dropsLeft = 0;
    for (int r = 0; r < ROWS; ++r)
        for (int c = 0; c < COLS; ++c) {
            const float angle = static_cast<float>(m_random.unit() * 2 * std::numbers::pi);
            m_listener->tileFliesBack(tileId({c, r}), {c, r}, angle, m_random.unit());
        }
    m_steps.schedule(kShuffleEndsAfterFlyBack, [this] { isShuffling = false; });
}

std::string HexBoard::lay(const std::vector<std::string>& rows) {
    if (rows.size() != static_cast<std::size_t>(ROWS))
        return "needs " + std::to_string(ROWS) + " rows, got " + std::to_string(rows.size());
    // Everything is parsed into local arrays first, so an error can return before the board is
    // touched. "0b" reads as kind 0, then kind 1 under an overlay. An empty result means success.
    std::array<std::array<int, COLS>, ROWS> types{};
    std::array<std::array<bool, COLS>, ROWS> frozen{};
    for (std::size_t r = 0; r < rows.size(); ++r) {
        const std::string& w = rows[r];
        const std::string name = "row " + std::to_string(r) + " \"" + w + "\"";
        if (w.size() != static_cast<std::size_t>(COLS)) return name + ": needs " + std::to_string(COLS) + " cells";
        for (std::size_t c = 0; c < w.size(); ++c) {
            const char ch = w[c];
            if (ch >= '0' && ch < '0' + KINDS) {
                types[r][c] = ch - '0';
            } else if (ch >= 'a' && ch < 'a' + KINDS) {
                types[r][c] = ch - 'a';
                frozen[r][c] = true;
            } else {
                return name + ": cell " + std::to_string(c) + " is '" + std::string(1, ch) +
                       "' (0-6 a kind, a-g a kind under wood)";
            }
        }
    }
    dropChain();
    lastSelectedX = lastSelectedY = -1;
    for (int r = 0; r < ROWS; ++r)
        for (int c = 0; c < COLS; ++c) {
            HexTileState& t = mut({c, r});
            t.empty = false;
            t.type = types[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)];
            m_listener->tileDealt(t.id);
            // The break is reported here because setFrozen is silent on removal. The overlay cap
            // applies to refills only, so a laid board may exceed it.
            if (!frozen[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)] && t.frozen) {
                m_listener->overlayBroken(t.id, {c, r});
                setFrozen(t, false);
            }
            setFrozen(t, frozen[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)]);
        }
    return {};
}

// Changes the kind only; an overlay on the cell stays.
void HexBoard::setType(HexCell cell, int type) {
    HexTileState& t = mut(cell);
    t.type = type;
    m_listener->tileDealt(t.id);
}

std::vector<std::string> HexBoard::layout() const {
    std::vector<std::string> rows;
    for (int r = 0; r < ROWS; ++r) {
        std::string w;
        for (int c = 0; c < COLS; ++c) {
            const HexTileState& t = at({c, r});
            // lay rejects '.', so a layout taken between a clear and its refill cannot be laid
            // back. Kind 3 under an overlay is written 'd'.
            if (t.empty)
                w += '.';
            else
                w += static_cast<char>((t.frozen ? 'a' : '0') + t.type);
        }
        rows.push_back(std::move(w));
    }
    return rows;
}

}  // namespace game::match3hex
