// The drag, the swap and its landings, runs and the pieces they make, and the removal of
// tiles with the blasts of power-ups.
#include "game/match3/Match3Game.h"

#include "game/ConstClass.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace game::match3 {

using Type = Match3Event::Type;

// A drag is a Began that stores the start cell and a Moved onto a side neighbour that swaps the
// two. The cell is stored, not the tile, so whatever stands there when the move arrives is looked
// up and tested again.
void Match3Game::touch(Phase phase, double x, double y) {
    if (m_disposed || phase == Phase::Hover || m_isSwapping || m_isShuffling) return;
    const double fc = (x - tileOffsetX) / TILE_WIDTH;
    const double fr = (y - tileOffsetY) / TILE_HEIGHT;
    // Truncated toward zero, so a touch just left of or above the grid still reads as column
    // or row 0; the range test first keeps the conversion defined.
    if (!(fc > -1.0 && fc < COLS) || !(fr > -1.0 && fr < ROWS)) return;
    const int col = static_cast<int>(fc);
    const int row = static_cast<int>(fr);
    Match3Tile* here = at(row, col);
    if (!here || here->isDropping || here->removed) return;
    if (phase == Phase::Began) {
        m_beginTouchRow = row;
        m_beginTouchCol = col;
        return;
    }
    if (phase != Phase::Moved || m_beginTouchRow < 0) return;
    if (std::abs(row - m_beginTouchRow) + std::abs(col - m_beginTouchCol) != 1) return;
    Match3Tile* start = at(m_beginTouchRow, m_beginTouchCol);
    if (!start || here->isSwapping || start->isSwapping || start->isDropping || start->removed) return;
    if (here->highlighting || start->highlighting) stopHighlight();
    swap(here->id, start->id);
    m_beginTouchRow = -1;
    m_beginTouchCol = -1;
}

// Swaps by cell instead of by drag. True means the swap has begun, not that it matched: an
// unmatched pair may still be swapped back when it lands.
bool Match3Game::swapCells(int fromRow, int fromCol, int toRow, int toCol) {
    if (m_disposed || m_isSwapping || m_isShuffling || m_play.totalMoveLeft <= 0) return false;
    if (!onGrid(fromRow, fromCol) || !onGrid(toRow, toCol)) return false;
    if (std::abs(fromRow - toRow) + std::abs(fromCol - toCol) != 1) return false;
    Match3Tile* start = at(fromRow, fromCol);
    Match3Tile* here = at(toRow, toCol);
    if (!start || !here || start->isMoving() || here->isMoving()) return false;
    if (here->highlighting || start->highlighting) stopHighlight();
    swap(here->id, start->id);
    return true;
}

// Exchanges the tiles in the grid at once and lets the glide catch up, so the landing checks read
// the new cells. tentative marks a swap that still has to earn its place with a match;
// swapComplete then charges a move or swaps back.
void Match3Game::swap(int a, int b, bool tentative) {
    if (m_play.totalMoveLeft <= 0) return;
    Match3Tile& ta = t(a);
    Match3Tile& tb = t(b);
    m_aSwapped = a;
    m_bSwapped = b;
    std::swap(ta.row, tb.row);
    std::swap(ta.col, tb.col);
    m_grid[static_cast<std::size_t>(ta.row)][static_cast<std::size_t>(ta.col)] = a;
    m_grid[static_cast<std::size_t>(tb.row)][static_cast<std::size_t>(tb.col)] = b;
    m_settled = false;
    m_isSwapping = true;
    m_combo = 0;
    ta.isSwapping = true;
    tb.isSwapping = true;
    m_tilesSwapped = 2;
    m_swappedColA = ta.col;
    m_swappedColB = tb.col;
    m_swappedRow = std::min(ta.row, tb.row);
    m_swapOneColumn = ta.col == tb.col;
    bool withCheck = true;
    if (ta.isPowerUp() || tb.isPowerUp()) {
        // A rocket does not fire against another rocket or a drop item. Such a pair stays
        // tentative and, with no plain tile in it, finds no match. Any other pair with a power-up
        // is final and skips the match check.
        const auto idle = [](const Match3Tile& x, const Match3Tile& y) {
            return x.type == Match3Tile::ROCKET && (y.type == Match3Tile::ROCKET || y.isDropItem());
        };
        if (!idle(ta, tb) && !idle(tb, ta)) {
            tentative = false;
            withCheck = false;
        }
    }
    for (const Match3Tile* x : {&ta, &tb})
        emit({.type = Type::Swap,
              .tile = x->id,
              .row = x->row,
              .col = x->col,
              .toRow = x->row,
              .toCol = x->col,
              .value = tentative ? 1 : 0,
              .duration = 0.25});
    // The first tile's glide starts first and lands first.
    schedule(0.25, StepKind::SwapLand, a, 0, 0, 0, tentative, withCheck);
    schedule(0.25, StepKind::SwapLand, b, 0, 0, 0, tentative, withCheck);
}

// Runs once for each of the two tiles, a first and then b. The first landing can only match
// without its partner, which still counts as swapping, and the verdict on a tentative swap waits
// for the second landing.
void Match3Game::swapComplete(int id, bool tentative, bool withCheck) {
    Match3Tile& tile = t(id);
    m_isSwapping = false;
    tile.isSwapping = false;
    --m_tilesSwapped;
    // Kept in a local because a swap back below sets m_tilesSwapped to 2 again.
    const bool second = m_tilesSwapped <= 0;
    if (withCheck) checkMatch(id, true);
    const int partner = id == m_aSwapped ? m_bSwapped : m_aSwapped;
    // A drop item leaves through the bottom row, but in a tentative swap only once a match has
    // made the swap stand.
    if (tile.isDropItem() && tile.row == ROWS - 1 && (!tentative || m_matchAfterSwap)) {
        remove(id);
    } else if (tile.isPowerUp()) {
        bool fires = true;
        if (tile.type == Match3Tile::ROCKET) {
            const Match3Tile& p = t(partner);
            if (p.isDropItem() || p.type == Match3Tile::ROCKET) {
                fires = false;
            } else {
                // The rocket's blast is started here because it needs the partner's kind; bombs
                // and dynamite go off inside remove.
                rocketExplode(id, partner);
                remove(id);
            }
        } else {
            remove(id);
        }
        if (fires) {
            // swap cleared tentative for a firing pair, so the charge for tentative swaps below
            // does not take a second move.
            --m_play.totalMoveLeft;
            emit({.type = Type::Moves, .value = m_play.totalMoveLeft});
        }
    } else if (second && tentative && m_matchAfterSwap && m_otherTileSwapped >= 0) {
        // The first tile may be a drop item that landed before any match was known; now that the
        // second tile has matched, it can be delivered.
        const Match3Tile& first = t(m_otherTileSwapped);
        if (first.isDropItem() && first.row == ROWS - 1) remove(m_otherTileSwapped);
    }
    if (tentative) {
        if (!second) {
            m_otherTileSwapped = id;
        } else if (!m_matchAfterSwap) {
            // The return swap is not tentative, so it costs no move and cannot bounce again.
            if (m_enableSwapBack) swap(m_otherTileSwapped, id, false);
        } else {
            // A single match of five comes out even: from 20 moves, checkMatch gives 21 and this
            // brings it back to 20.
            --m_play.totalMoveLeft;
            emit({.type = Type::Moves, .value = m_play.totalMoveLeft});
        }
    }
    if (!tentative || m_matchAfterSwap) releaseRefills(id, m_swapOneColumn && !second);
    if (second) {
        m_matchAfterSwap = false;
        // With nothing in motion no removal will end and report the board at rest, so a final swap
        // reports it here.
        if (!tentative && m_tilesTweening <= 0) allTilesTweenComplete();
    }
}

// Restarts refills that were held back in the swapped columns. In a swap within one column the
// first landing is skipped, so the column waits until both tiles are down. If removals are still
// running in a column, onRemoveComplete refills it after the last one.
void Match3Game::releaseRefills(int id, bool firstOfOneColumn) {
    if (firstOfOneColumn) return;
    const int col = t(id).col;
    const auto release = [this](int c) {
        m_dropTileAfterSwap[static_cast<std::size_t>(c)] = false;
        return m_missingTile[static_cast<std::size_t>(c)] <= 0;
    };
    if (m_matchAfterSwap)
        for (const int c : {m_swappedColA, m_swappedColB})
            if (c >= 0 && c != col && m_dropTileAfterSwap[static_cast<std::size_t>(c)]) {
                if (release(c)) {
                    m_swappedColA = m_swappedColB = m_swappedRow = -1;
                    dropNewTiles(c);
                }
                break;
            }
    m_swappedColA = m_swappedColB = m_swappedRow = -1;
    if (m_dropTileAfterSwap[static_cast<std::size_t>(col)] && release(col)) dropNewTiles(col);
}

// countMatches resolves the match and gives its size, or -1 when a larger one is awaited, so the
// tests below pass over a waiting match.
void Match3Game::checkMatch(int id, bool fromSwap) {
    Match3Tile& tile = t(id);
    if (!tile.isPlain() || tile.removed) return;
    const int kind = tile.type;
    const int total = countMatches(id, true);
    if (total > 2) {
        emit({.type = Type::Tutorial, .name = "made_match"});
        if (kind == 13) {
            sound("match_wood_", 2);
        } else if (kind == 14) {
            sound("match_nail_", 2);
        } else if (kind == 15) {
            sound("match_stone_", 2);
        } else {
            // Kinds 13 to 15 do not raise the combo, which swap resets. The sound number stops at
            // 8, so a combo of 11 plays item_found_8.
            ++m_combo;
            if (recording()) emit({.type = Type::Sound, .name = "item_found_" + std::to_string(std::min(m_combo, 8))});
        }
    }
    if (total >= 5) {
        ++m_play.totalMatch5;
        ++m_play.totalMoveLeft;
        emit({.type = Type::Moves, .value = m_play.totalMoveLeft});
        emit({.type = Type::MoveBonus, .value = 1});
        if (m_m3GameMode == ConstClass::DROP_MODE) emit({.type = Type::Score, .value = 1});
    }
    if (total > 2 && fromSwap) m_matchAfterSwap = true;
}

// Sizes the match through a tile: lines shorter than 3 count as nothing and the shared tile counts
// once. A row of 3 crossing a column of 3 gives 5; a row of 2 with a column of 4 gives 4. With
// resolve it also removes the tiles, or returns -1 and leaves the board alone if it must wait.
int Match3Game::countMatches(int id, bool resolve) {
    const int h = lineWalk(id, true, false, false, 0, nullptr);
    const int v = lineWalk(id, false, false, false, 0, nullptr);
    const int total = (h >= 3 ? h : 0) + (v >= 3 ? v : 0) - (h >= 3 && v >= 3 ? 1 : 0);
    if (!resolve || total == 0) return total;
    // A tile still falling into either line with a larger match of its own resolves it when
    // it lands; this smaller one waits.
    bool waits = false;
    lineWalk(id, true, false, false, total, &waits);
    if (!waits) lineWalk(id, false, false, false, total, &waits);
    if (waits) {
        ++m_waitedMatches;
        return -1;
    }
    const Match3Tile& tile = t(id);
    int targetIdx = -1;
    for (std::size_t i = 0; i < m_play.targets.size(); ++i)
        if (m_play.targets[i] == tile.type) {
            targetIdx = static_cast<int>(i);
            break;
        }
    // Kinds collected as targets, and every kind in material mode, make no power-up; the whole
    // match is removed instead.
    const bool makePiece = total > 3 && targetIdx == -1 && m_m3GameMode != ConstClass::MATERIAL_MODE;
    if (h >= 3) lineWalk(id, true, true, makePiece, 0, nullptr);
    if (v >= 3) lineWalk(id, false, true, makePiece, 0, nullptr);
    if (makePiece) {
        // Four give dynamite, two crossing lines of 3 give a bomb, and a straight five or anything
        // larger, such as 4 crossing 3, gives a rocket.
        const int piece = total == 4                         ? Match3Tile::DYNAMITE
                          : (total == 5 && h == 3 && v == 3) ? Match3Tile::BOMB
                                                             : Match3Tile::ROCKET;
        // The removed tiles also take 0.4 s to slide to the anchor, so the kind changes as they
        // arrive. tile.life marks which use of the tile the step belongs to, since resetTile
        // raises it.
        schedule(0.4, StepKind::ChangeType, id, tile.life, piece);
        schedule(0.7, StepKind::MatchEffect, id, tile.life);
    }
    return total;
}

// One line through the anchor: counting, testing against a larger falling match (limit > 0,
// sets *waits), or resolving (the anchor and every tile of the line removed, webs hit).
int Match3Game::lineWalk(int id, bool horizontal, bool resolve, bool makePiece, int limit, bool* waits) {
    Match3Tile& anchor = t(id);
    const int kind = anchor.type;
    const int row = anchor.row;
    const int col = anchor.col;
    int count = 1;
    if (resolve) {
        // When a piece is made the anchor stays to become it, and the other tiles slide into it.
        if (!makePiece) remove(id);
        destroyJelly(row, col);
    }
    for (const int step : {-1, 1}) {
        const int dr = horizontal ? 0 : step;
        const int dc = horizontal ? step : 0;
        for (int r = row + dr, c = col + dc;; r += dr, c += dc) {
            Match3Tile* next = at(r, c);
            // Tiles in mid-swap or already removed break the line. Removing a tile in this loop
            // does not disturb the walk, since its cell is emptied only in onRemoveComplete.
            if (!next || next->type != kind || next->isSwapping || next->removed) break;
            ++count;
            if (resolve) {
                remove(next->id, makePiece ? id : -1);
                destroyJelly(r, c);
            } else if (limit > 0 && next->isDropping && countMatches(next->id, false) > limit) {
                *waits = true;
                return count;
            }
        }
    }
    return count;
}

void Match3Game::countMoving(Match3Tile& tile) {
    if (tile.tweening) return;
    ++m_tilesTweening;
    tile.tweening = true;
}

// Starts a removal and leaves the cell occupied until onRemoveComplete. A falling tile is only
// flagged with removeAfterDrop, and nothing is counted for it yet. slideTo names the tile it
// glides into when a piece is made, and is negative otherwise.
void Match3Game::remove(int id, int slideTo) {
    Match3Tile& tile = t(id);
    if (tile.removed) return;
    if (tile.isDropping) {
        tile.removeAfterDrop = true;
        return;
    }
    if (tile.isPlain() && slideTo < 0)
        emit({.type = Type::Effect, .tile = id, .row = tile.row, .col = tile.col, .name = "match"});
    // Set before any blast below: two bombs side by side would otherwise remove each other without
    // end.
    tile.removed = true;
    m_settled = false;
    const Match3Tile* to = slideTo >= 0 ? &t(slideTo) : nullptr;
    Match3Event ev{.type = Type::Remove,
                   .tile = id,
                   .row = tile.row,
                   .col = tile.col,
                   .toRow = to ? to->row : -1,
                   .toCol = to ? to->col : -1,
                   .kind = tile.type,
                   .duration = 0.4};
    if (tile.isPlain()) {
        ++m_play.tilesMatched;
        if (m_boardMode == DROP_MODE) ++m_play.tileMatchProgress;
        emit({.type = Type::ItemMatched, .tile = id, .value = m_play.tileMatchProgress});
        // The event above carries the raw value; the stored one is capped. With 30 needed and the
        // board full of drop items, progress waits at 30, and the first plain tile removed after
        // an item leaves sets willDropItem.
        m_play.tileMatchProgress = std::min(m_play.tileMatchProgress, m_play.tilesNeededForDrop);
        if (m_boardMode == DROP_MODE && m_play.totalDropItemOnBoard < m_play.maxDropItem &&
            m_play.tileMatchProgress >= m_play.tilesNeededForDrop) {
            m_play.tileMatchProgress = 0;
            m_play.willDropItem = true;
        }
        if (m_boardMode == TARGET_MODE) {
            const auto slot = std::find(m_play.targets.begin(), m_play.targets.end(), tile.type);
            if (slot != m_play.targets.end()) {
                ++m_play.targetTweening;
                emit({.type = Type::TargetCopy,
                      .tile = id,
                      .row = tile.row,
                      .col = tile.col,
                      .kind = tile.type,
                      .value = static_cast<int>(slot - m_play.targets.begin())});
                ev.value = 1;
            }
        }
        emit(ev);
    } else if (tile.isDropItem()) {
        --m_play.totalDropItemOnBoard;
        emit(ev);
        emit({.type = Type::Delivered, .tile = id, .row = tile.row, .col = tile.col});
    } else {
        emit(ev);
        if (tile.isPowerUp()) {
            destroyJelly(tile.row, tile.col);
            if (tile.type == Match3Tile::BOMB) bombExplode(id);
            if (tile.type == Match3Tile::DYNAMITE) dynamiteExplode(id);
        }
    }
    ++m_missingTile[static_cast<std::size_t>(tile.col)];
    countMoving(tile);
    if (!m_highlightedTiles.empty()) stopHighlight();
    schedule(0.4, StepKind::RemoveEnd, id, tile.life);
}

void Match3Game::onRemoveComplete(int id) {
    Match3Tile& tile = t(id);
    m_unusedTiles.push_back(id);
    auto& cell = m_grid[static_cast<std::size_t>(tile.row)][static_cast<std::size_t>(tile.col)];
    if (cell == id) cell = -1;
    // Uncounted before the refill, which may recycle this very tile and count its fall.
    if (tile.tweening) {
        --m_tilesTweening;
        tile.tweening = false;
    }
    const auto col = static_cast<std::size_t>(tile.col);
    // Three tiles removed in one column count down 2, 1, 0, and the refill runs once, after the
    // last.
    if (--m_missingTile[col] <= 0) dropNewTiles(tile.col);
    if (m_tilesTweening <= 0) allTilesTweenComplete();
}

// Gives a used tile a new life; steps scheduled for its earlier use still carry the old serials.
// With noRuns its neighbours are read from the grid, so it must already stand in its cell.
void Match3Game::resetTile(int id, bool noRuns) {
    Match3Tile& tile = t(id);
    ++tile.life;
    ++tile.fallSerial;
    ++tile.pulseSerial;
    tile.type = drawKind();
    if (m_play.willDropItem) {
        tile.type = Match3Tile::DROP_ITEM_TILE;
        ++m_play.totalDropItemOnBoard;
        m_play.willDropItem = false;
        m_itemJustDropped = id;
    }
    if (noRuns) {
        // A source that keeps answering a kind that makes a run would never let go: after
        // enough draws the first kind without a run is taken.
        for (int draws = 0; countMatches(id, false) > 2; ++draws) {
            if (draws >= 1000) {
                for (const int k : m_available) {
                    tile.type = k;
                    if (countMatches(id, false) <= 2) break;
                }
                break;
            }
            int k = drawKind();
            for (int again = 0; k == tile.type && again < 1000; ++again) k = drawKind();
            tile.type = k;
        }
    }
    tile.picture = tile.isDropItem() ? std::clamp(m_random(1, 5), 1, 5) : 0;
    tile.removed = false;
    tile.isSwapping = false;
    tile.removeAfterDrop = false;
    tile.changingType = false;
    tile.highlighting = false;
    tile.tweenCount = 0;
}

// The kind changes at once, so matching and blasts treat the tile as its new kind while the 0.4 s
// change still plays.
void Match3Game::changeType(int id, int kind) {
    Match3Tile& tile = t(id);
    if (tile.removed) return;
    tile.changingType = true;
    tile.type = kind;
    emit({.type = Type::ChangeType, .tile = id, .row = tile.row, .col = tile.col, .kind = kind, .duration = 0.4});
    schedule(0.4, StepKind::ChangeDone, id, tile.life);
}

void Match3Game::removeTilePos(int row, int col) {
    Match3Tile* x = at(row, col);
    if (!x || x->removed || x->isDropItem()) return;
    remove(x->id);
}

// Called from remove after the bomb is marked as removed. Bombs and dynamite among the eight
// neighbours go off in turn through removeTilePos and remove.
void Match3Game::bombExplode(int id) {
    const int row = t(id).row;
    const int col = t(id).col;
    emit({.type = Type::Effect, .tile = id, .row = row, .col = col, .name = "bomb"});
    if (recording()) emit({.type = Type::Sound, .name = "power_up_1"});
    static constexpr int kAround[8][2] = {{-1, -1}, {-1, 0}, {-1, 1}, {0, -1}, {0, 1}, {1, -1}, {1, 0}, {1, 1}};
    for (const auto& d : kAround) {
        removeTilePos(row + d[0], col + d[1]);
        destroyJelly(row + d[0], col + d[1]);
    }
}

void Match3Game::dynamiteExplode(int id) {
    const int row = t(id).row;
    const int col = t(id).col;
    emit({.type = Type::Effect, .tile = id, .row = row, .col = col, .name = "dynamite"});
    if (recording()) emit({.type = Type::Sound, .name = "power_up_2"});
    static constexpr int kFire[4][2] = {{-1, 0}, {0, 1}, {1, 0}, {0, -1}};
    for (const auto& d : kFire)
        emit({.type = Type::Fire, .row = row, .col = col, .toRow = row + d[0], .toCol = col + d[1], .duration = 0.2});
    static constexpr int kCross[4][2] = {{-1, 0}, {0, -1}, {0, 1}, {1, 0}};
    for (const auto& d : kCross) {
        removeTilePos(row + d[0], col + d[1]);
        destroyJelly(row + d[0], col + d[1]);
    }
}

void Match3Game::rocketExplode(int rocket, int partner) {
    if (recording()) emit({.type = Type::Sound, .name = "power_up_3"});
    const int kind = t(partner).type;
    const int row = t(rocket).row;
    const int col = t(rocket).col;
    for (int r = 0; r < ROWS; ++r)
        for (int c = 0; c < COLS; ++c) {
            Match3Tile* x = at(r, c);
            if (!x || x->type != kind) continue;
            emit({.type = Type::Fire, .tile = x->id, .row = row, .col = col, .toRow = r, .toCol = c, .duration = 0.2});
            schedule(0.2, StepKind::Sweep, x->id, x->life, r, c);
        }
}

}  // namespace game::match3
