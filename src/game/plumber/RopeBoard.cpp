/*
 * Runs the rope board: it finds networks that join a fire below the bottom row to a rocket above
 * the top row, burns them, launches the rockets and refills the gaps. A cycle goes from checkAll
 * through scheduleLighting, lightFire and dfsDestroy to endBurn, then countDrops, addNewPieces and
 * addPiecesCompleted, which checks again and may start the next cycle. The delayed stages run as
 * steps in m_steps, and counters such as destroyCount, slidesLeft and fallsLeft tell when a
 * stage's last step is done. The listener is told of each change for display.
 */
#include "game/plumber/RopeBoard.h"

#include "game/plumber/RopeBoardListener.h"
#include "game/plumber/RopeRandom.h"

#include <algorithm>
#include <cmath>

namespace game::plumber {

namespace {

// Stands in for a null listener, so the board can call m_listener without testing it.
RopeBoardListener& nobody() {
    static RopeBoardListener none;
    return none;
}

constexpr int kSides[4] = {RopePiece::UP, RopePiece::DOWN, RopePiece::LEFT, RopePiece::RIGHT};

// Relies on the side constants being numbered so that opposite sides lie two apart.
int opposite(int side) { return (side + 2) % 4; }

RopeBoard::Cell neighbour(int r, int c, int side) {
    switch (side) {
        case RopePiece::UP: return {r - 1, c};
        case RopePiece::DOWN: return {r + 1, c};
        case RopePiece::LEFT: return {r, c - 1};
        default: return {r, c + 1};
    }
}

// A stage coordinate to a cell index, cut toward zero; far-off points stay far off.
int cellIndex(float v) {
    const double cell = std::trunc(static_cast<double>(v) / RopeBoard::TILE_WIDTH);
    // Written as a negated comparison so that NaN also ends up at -1000 and never gets to the
    // cast.
    if (!(cell > -1000)) return -1000;
    if (cell > 1000) return 1000;
    return static_cast<int>(cell);
}

}  // namespace

RopeBoard::RopeBoard(RopeRandom& random, RopeBoardListener* listener)
    : m_random(random), m_listener(listener ? listener : &nobody()) {}

void RopeBoard::dealAll() {
    for (auto& row : tilesAr)
        for (RopePiece& p : row) p.reset(chances, m_random);
}

void RopeBoard::turnAwayFromFires() {
    for (int c = 0; c < COLS; ++c) {
        RopePiece& p = mut(ROWS - 1, c);
        // A FOUR would stay open downwards however it is turned, and the loop below would not end,
        // so it becomes a THREE first.
        if (p.type == RopePiece::FOUR) p.set(RopePiece::THREE, 0);
        while (p.opens(DOWN)) p.turn();
    }
}

void RopeBoard::build(int fireworkLevel) {
    chances = RopeChances::forLevel(fireworkLevel);
    rocketisLaunching = 0;
    dealAll();
    for (int& pic : rocketPictures) pic = m_random.range(1, 5);
    deals = 1;
    // Deals again while the board already holds a complete path, checking without lighting it.
    // After kMaxDeals the bottom row is turned off the fires instead, which leaves no path
    // possible.
    while (checkAll(false)) {
        if (deals >= kMaxDeals) {
            turnAwayFromFires();
            break;
        }
        dealAll();
        ++deals;
    }
    for (int r = 0; r < ROWS; ++r)
        for (int c = 0; c < COLS; ++c) m_listener->pieceDealt(r, c);
    checkAll(true);
}

RopeBoard::Cell RopeBoard::cellAtStage(float stageX, float stageY) {
    return {cellIndex(stageY - BOARD_Y + TILE_WIDTH / 2.0f), cellIndex(stageX - BOARD_X + TILE_WIDTH / 2.0f)};
}

bool RopeBoard::tapStage(float stageX, float stageY) {
    const Cell cell = cellAtStage(stageX, stageY);
    // The gate is asked before the bounds test, so it also sees keys of cells off the board. A
    // true result means the tap hit a cell, not that the piece turned.
    if (gate && !gate(keyOf(cell))) return false;
    if (!onBoard(cell)) return false;
    touchTile(cell.r, cell.c);
    return true;
}

void RopeBoard::touchTile(int r, int c) {
    if (!inside(r, c)) return;
    RopePiece& p = mut(r, c);
    if (!p.active || (p.toBeDestroyed && launching)) return;
    // A turn by hand breaks the chain, so the next burn is paid at the lower rate.
    combo = false;
    if (p.toBeDestroyed) m_steps.cancel(RopeSteps::Tag::Lighting);
    // The searches only set toBeDestroyed and never clear it, so old marks must go before the
    // turned board is checked, or a broken path would still count as complete.
    if (matched && !launching) resetToBeDestroyed();
    p.turn();
    if (!launching) checkAll();
    m_listener->pieceTurned(r, c);
    m_listener->tutorialAction("tap_rope");
}

bool RopeBoard::joined(int r, int c, int side) const {
    const Cell n = neighbour(r, c, side);
    if (!inside(n.r, n.c)) return false;
    const RopePiece& a = at(r, c);
    const RopePiece& b = at(n);
    return a.active && b.active && a.opens(side) && b.opens(opposite(side));
}

// Colours what hangs on a rocket yellow and marks the pieces whose onward search finds a fire. A
// side branch returns false and stays unmarked here; dfsSource later spreads the mark over the
// whole network.
bool RopeBoard::dfsDest(int r, int c) {
    visitedDest[index(r)][index(c)] = true;
    RopePiece& p = mut(r, c);
    p.colour = RopePiece::Colour::Yellow;
    bool reachesFire = r == ROWS - 1 && p.opens(DOWN);
    for (int side : kSides) {
        const Cell n = neighbour(r, c, side);
        if (joined(r, c, side) && !visitedDest[index(n.r)][index(n.c)] && dfsDest(n.r, n.c)) reachesFire = true;
    }
    if (reachesFire) p.toBeDestroyed = true;
    return reachesFire;
}

void RopeBoard::dfsSource(int r, int c, bool marked) {
    visitedSource[index(r)][index(c)] = true;
    RopePiece& p = mut(r, c);
    if (marked) {
        p.toBeDestroyed = true;
        p.colour = RopePiece::Colour::Green;
        // Counts each network piece once; dfsDestroy counts the same number down to know when the
        // burn is over.
        ++destroyCount;
    } else {
        p.colour = RopePiece::Colour::Red;
    }
    for (int side : kSides) {
        const Cell n = neighbour(r, c, side);
        if (joined(r, c, side) && !visitedSource[index(n.r)][index(n.c)]) dfsSource(n.r, n.c, marked);
    }
}

bool RopeBoard::checkAll(bool light) {
    if (hasEnded()) return false;
    for (auto& row : tilesAr)
        for (RopePiece& p : row) {
            p.colour = RopePiece::Colour::White;
            p.burnt = false;
        }
    visitedDest = {};
    // The search from the rockets has to run before the one from the fires, which reads the marks
    // it leaves on the bottom row.
    for (int c = 0; c < COLS; ++c) {
        const RopePiece& top = at(0, c);
        if (top.active && top.opens(UP) && !visitedDest[0][index(c)]) dfsDest(0, c);
    }
    destroyCount = 0;
    visitedSource = {};
    for (int c = 0; c < COLS; ++c) {
        const RopePiece& bottom = at(ROWS - 1, c);
        if (!bottom.active || !bottom.opens(DOWN)) continue;
        const bool marked = bottom.toBeDestroyed;
        if (marked) sourceToDestroyPos.push_back(c);
        // Two fires can feed one network: both are queued for lighting, but the visited test keeps
        // its pieces from being counted twice.
        if (!visitedSource[ROWS - 1][index(c)]) dfsSource(ROWS - 1, c, marked);
    }
    m_listener->coloursChanged();
    if (!sourceToDestroyPos.empty()) {
        matched = true;
        visitedDestroy = {};
        if (light)
            for (auto it = sourceToDestroyPos.rbegin(); it != sourceToDestroyPos.rend(); ++it) scheduleLighting(*it);
        sourceToDestroyPos.clear();
        return true;
    }
    matched = false;
    m_listener->holdLifted();
    return false;
}

// Leaves 1.1 seconds between match and ignition in which the path can still be turned. Both steps
// carry the Lighting tag, so a cancel works in either stage.
void RopeBoard::scheduleLighting(int c) {
    m_steps.schedule(
        0.1,
        [this, c] {
            if (at(ROWS - 1, c).opens(DOWN))
                m_steps.schedule(
                    1.0, [this, c] { lightFire(c); }, RopeSteps::Tag::Lighting);
        },
        RopeSteps::Tag::Lighting);
}

void RopeBoard::lightFire(int c) {
    const RopePiece& bottom = at(ROWS - 1, c);
    // The bottom piece may have been turned, unmarked or already burnt since the step was
    // scheduled.
    if (!bottom.active || !bottom.opens(DOWN) || !bottom.toBeDestroyed) {
        m_listener->holdLifted();
        return;
    }
    launching = true;
    for (auto& row : tilesAr)
        for (RopePiece& p : row)
            if (p.toBeDestroyed) p.colour = RopePiece::Colour::Orange;
    m_listener->coloursChanged();
    m_listener->fireLit(c);
    scheduleBurn(ROWS - 1, c, DOWN);
}

void RopeBoard::scheduleBurn(int r, int c, int entry) {
    // Marked when queued, not when burnt, so a second neighbour cannot queue the same piece during
    // the 0.1 second wait.
    visitedDestroy[index(r)][index(c)] = true;
    m_steps.schedule(0.1, [this, r, c, entry] { dfsDestroy(r, c, entry); });
}

void RopeBoard::dfsDestroy(int r, int c, int entry) {
    RopePiece& p = mut(r, c);
    // A second fire on the same network can bring the flame here again; returning early keeps
    // destroyCount and the drop queue from counting the piece twice.
    if (!p.active) return;
    ++dropQueuesTmp[index(c)];
    p.isEmpty = true;
    p.active = false;
    p.burnt = true;
    m_listener->pieceBurnt(r, c, entry);
    for (int side : kSides) {
        const Cell n = neighbour(r, c, side);
        if (!inside(n.r, n.c) || visitedDestroy[index(n.r)][index(n.c)]) continue;
        const RopePiece& next = at(n);
        if (!p.opens(side) || !next.opens(opposite(side))) continue;
        // A piece that joined the burning network after the check burns with it.
        if (next.active && !next.toBeDestroyed) ++destroyCount;
        scheduleBurn(n.r, n.c, opposite(side));
    }
    if (r == 0 && p.opens(UP)) toBeLaunched.push_back(c);
    // Counted down after the neighbours are queued, so late joiners are already included and the
    // burn cannot end early. A straight run of four pieces burns out after 0.4 seconds and endBurn
    // follows at 0.7.
    if (--destroyCount == 0) m_steps.schedule(0.3, [this] { endBurn(); });
}

// Pays 2 points a rocket, or 3 on a chain, plus the bonus for larger burns: 4 rockets on a chain
// give 12 + 12 * 6 / 10 = 12 + 7 = 19.
int RopeBoard::pointsFor(int rockets, bool chain) {
    int points = rockets * (chain ? 3 : 2);
    // Above two rockets the burn earns (0.5 + 0.1 (n - 3)) more, the fraction cut off.
    if (rockets > 2) points += points * (rockets + 2) / 10;
    return points;
}

void RopeBoard::endBurn() {
    const int n = static_cast<int>(toBeLaunched.size());
    const int points = pointsFor(n, combo);
    longestCombo = std::max(longestCombo, n);
    score += points;
    m_listener->burnEnded(points, n);
    const std::vector<int> queued = std::move(toBeLaunched);
    // A moved-from vector has no guaranteed content, so it is emptied explicitly before the next
    // burn fills it.
    toBeLaunched.clear();
    for (auto it = queued.rbegin(); it != queued.rend(); ++it) launchRocket(*it);
    rocketLaunched();
}

void RopeBoard::launchRocket(int c) {
    // Raised before rocketLaunched reports holdLifted, so FireworksRules still sees the play as
    // held while rockets fly; its arrived lowers the count again.
    ++rocketisLaunching;
    m_listener->rocketLaunched(c);
    m_listener->tutorialAction("rocket_launched");
    // The next picture is drawn after the listener call, so during that call the entry still
    // belongs to the departing rocket.
    rocketPictures[index(c)] = m_random.range(1, 5);
}

void RopeBoard::rocketLaunched() {
    for (int c = 0; c < COLS; ++c) {
        dropQueues[index(c)] += dropQueuesTmp[index(c)];
        dropQueuesTmp[index(c)] = 0;
    }
    launching = false;
    matched = false;
    countDrops();
    // Until a piece is turned by hand, matches made by falling pieces count as a chain.
    combo = true;
    m_listener->holdLifted();
}

// Closes the gaps column by column, where t is the topmost active row and g the gaps found so far.
// With six rows and rows 3 and 4 burnt, rows 2, 1 and 0 move to 4, 3 and 2 in 0.228 seconds each,
// and k = 2 leaves rows 0 and 1 for new pieces.
void RopeBoard::countDrops() {
    int slides = 0;
    for (int c = 0; c < COLS; ++c) {
        int t = ROWS;
        for (int r = 0; r < ROWS; ++r)
            if (at(r, c).active) {
                t = r;
                break;
            }
        int g = 0;
        // Going from the bottom up, each piece is copied before its own cell is overwritten by one
        // from above.
        for (int r = ROWS - 1; r >= t; --r) {
            const RopePiece& p = at(r, c);
            if (!p.active) {
                ++g;
                continue;
            }
            if (g == 0) continue;
            RopePiece& dest = mut(r + g, c);
            dest.type = p.type;
            dest.rot = p.rot;
            dest.colour = p.colour;
            dest.burnt = p.burnt;
            dest.active = true;
            dest.setConnections();
            const double seconds = 0.1 + 0.064 * g;
            ++slidesLeft;
            ++slides;
            m_listener->pieceSlides(r + g, c, g, seconds);
            m_steps.schedule(seconds, [this] {
                if (--slidesLeft == 0) dropPieceComplete();
            });
        }
        const int k = std::min(g + t, ROWS);
        for (int r = 0; r < k; ++r) {
            RopePiece& slot = mut(r, c);
            slot.active = false;
            float y = -100.0f - 64.0f * static_cast<float>(r + 1);
            if (slot.isEmpty) {
                int j = 0;
                for (int below = r + 1; below < ROWS; ++below)
                    if (at(below, c).isEmpty) ++j;
                y = -100.0f - 64.0f * static_cast<float>(j);
            }
            m_listener->pieceParked(r, c, y);
        }
    }
    resetToBeDestroyed();
    // Without a slide there is no last slide to start the refill, so it is started here.
    if (slides == 0) addNewPieces();
}

void RopeBoard::dropPieceComplete() {
    // The settled pieces are checked before new ones are dealt, so a path they form among
    // themselves is found at once.
    checkAll(true);
    addNewPieces();
}

void RopeBoard::addNewPieces() {
    int falls = 0;
    for (int c = 0; c < COLS; ++c) {
        const int n = std::min(dropQueues[index(c)], ROWS);
        dropQueues[index(c)] = 0;
        for (int k = 0; k < n; ++k) {
            mut(k, c).reset(chances, m_random);
            // Lower cells get shorter falls: with three new pieces, rows 0, 1 and 2 take 0.7, 0.5
            // and 0.3 seconds.
            const double seconds = 0.1 + 0.2 * (n - k);
            ++fallsLeft;
            ++falls;
            m_listener->pieceFalls(k, c, seconds);
            m_steps.schedule(seconds, [this] {
                if (--fallsLeft == 0) addPiecesCompleted();
            });
        }
    }
    if (falls == 0) addPiecesCompleted();
}

void RopeBoard::addPiecesCompleted() {
    // Another network may have caught fire during the refill; a check now would reset the
    // destroyCount that its burn is counting down.
    if (launching) return;
    for (auto& row : tilesAr)
        for (RopePiece& p : row) p.isEmpty = false;
    checkAll(true);
}

void RopeBoard::resetToBeDestroyed() {
    for (auto& row : tilesAr)
        for (RopePiece& p : row) p.toBeDestroyed = false;
}

std::string RopeBoard::lay(const std::vector<std::string>& rows) {
    if (rows.size() != ROWS) return "needs " + std::to_string(ROWS) + " rows, got " + std::to_string(rows.size());
    if (launching || tweensLeft() > 0) return "the board is burning or refilling";
    // All words are parsed into this copy first, so an error in a later row leaves the board
    // untouched.
    std::array<std::array<std::pair<int, int>, COLS>, ROWS> laid{};
    for (int r = 0; r < ROWS; ++r) {
        const std::string& w = rows[index(r)];
        const std::string bad = "row " + std::to_string(r) + ": bad word \"" + w + "\"";
        if (w.size() != 2 * COLS) return bad + " (needs " + std::to_string(COLS) + " pieces of a letter and a step)";
        for (int c = 0; c < COLS; ++c) {
            const char letter = w[index(2 * c)];
            const char step = w[index(2 * c + 1)];
            // The position in this string becomes the piece type, so its order must match the type
            // numbers: "T3" gives type 2, turned three steps.
            const std::size_t kind = std::string_view("LSTXD").find(letter);
            if (kind == std::string_view::npos) return bad + " (piece letters are L S T X D)";
            if (step < '0' || step > '3') return bad + " (steps are 0..3)";
            laid[index(r)][index(c)] = {static_cast<int>(kind), step - '0'};
        }
    }
    // A lighting still pending belongs to the old layout and must not ignite the new one.
    m_steps.cancel(RopeSteps::Tag::Lighting);
    for (int r = 0; r < ROWS; ++r)
        for (int c = 0; c < COLS; ++c) {
            RopePiece& p = mut(r, c);
            p.set(laid[index(r)][index(c)].first, laid[index(r)][index(c)].second);
            p.isEmpty = false;
            m_listener->pieceDealt(r, c);
        }
    matched = false;
    checkAll(true);
    return "";
}

// Writes the form that lay reads, keeping type and turn only; burnt or empty cells are not told
// apart.
std::vector<std::string> RopeBoard::layout() const {
    std::vector<std::string> rows;
    for (const auto& row : tilesAr) {
        std::string w;
        for (const RopePiece& p : row) {
            w += RopePiece::kLetters[static_cast<std::size_t>(std::clamp(p.type, 0, RopePiece::KINDS - 1))];
            w += static_cast<char>('0' + p.rot);
        }
        rows.push_back(w);
    }
    return rows;
}

std::vector<std::string> RopeBoard::colours() const {
    std::vector<std::string> rows;
    for (const auto& row : tilesAr) {
        std::string w;
        for (const RopePiece& p : row) {
            if (!p.active || p.burnt) {
                w += 'B';
                continue;
            }
            // Indexed by the enum's value, so the letters must stay in the order of
            // RopePiece::Colour.
            w += "WYRGO"[static_cast<int>(p.colour)];
        }
        rows.push_back(w);
    }
    return rows;
}

}  // namespace game::plumber
