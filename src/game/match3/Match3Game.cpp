/*
 * Runs the board on its own clock: schedule() puts timed steps in a heap, advance() takes them out
 * in due order, and runStep() hands each to the rule it stands for. Many steps carry a serial,
 * compared when they come due, so a step overtaken by later play does nothing. What happens is
 * queued by emit() until takeEvents() collects it. Dealing, webs and sounds draw from the caller's
 * random function, so the order of draws is part of the board's behaviour.
 */
#include "game/match3/Match3Game.h"

#include <algorithm>
#include <cassert>
#include <utility>

namespace game::match3 {

namespace {

// Later due first out of the heap; equal times keep the order they were scheduled in.
bool later(const auto& x, const auto& y) { return x.due > y.due || (x.due == y.due && x.seq > y.seq); }

// Steps due within this much of a frame's end run in that frame, so sums of durations that
// land on a frame boundary are not put off by rounding.
constexpr double kDueSlack = 1e-9;

}  // namespace

Match3Game::Match3Game(int boardMode, std::vector<int> availableTypeAr, int m3GameMode, RandomRange random)
    : m_boardMode(boardMode),
      m_available(std::move(availableTypeAr)),
      m_m3GameMode(m3GameMode),
      m_random(std::move(random)) {
    assert(m_random);
    // Checks the count only; that the kinds differ is up to the caller.
    assert(m_available.size() >= 3);
    m_tiles.reserve(ROWS * COLS);
    for (int r = 0; r < ROWS; ++r)
        for (int c = 0; c < COLS; ++c) {
            // The id is also the index in m_tiles, which t() relies on: cell (2, 3) starts with
            // tile 19. Later the tiles move between cells and the ids stay.
            Match3Tile tile(r * COLS + c);
            tile.row = r;
            tile.col = c;
            m_grid[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)] = tile.id;
            m_tiles.push_back(std::move(tile));
        }
    for (auto& row : m_webs) row.fill(Web::None);
    // The tiles carry no kind yet, so each is dealt against the tiles dealt before it only.
    shuffleTiles();
    // Drops whatever the deal recorded, so the first takeEvents() starts with play.
    m_events.clear();
    m_highlightTimer = highlightCooldown;
}

Match3Game::~Match3Game() { dispose(); }

// Once m_disposed is set, schedule(), advance() and emit() do nothing, so the emptied queues stay
// empty.
void Match3Game::dispose() {
    if (m_disposed) return;
    m_highlightedTiles.clear();
    for (auto& tile : m_tiles) tile.highlighting = false;
    m_steps.clear();
    m_events.clear();
    m_disposed = true;
}

// The delay counts from m_now, which during advance() is the running step's due time, not the
// frame's end. A ShuffleMid due at 2.0 that runs in a frame ending at 2.3 thus puts ShuffleEnd at
// 4.0, and chains do not drift with the frame rate.
void Match3Game::schedule(double delay, StepKind kind, int tile, std::uint32_t serial, int a, int b, bool f1, bool f2) {
    if (m_disposed) return;
    m_steps.push_back(Step{m_now + delay, m_seq++, kind, tile, serial, a, b, f1, f2});
    // A standard heap keeps its greatest element in front; ordering by "later" puts the earliest
    // step there. The pop in advance() must use the same order.
    std::push_heap(m_steps.begin(), m_steps.end(), [](const Step& x, const Step& y) { return later(x, y); });
}

void Match3Game::advance(double dt) {
    // Written as a negation so that NaN is turned away along with negative times.
    if (m_disposed || !(dt >= 0)) return;
    const double end = m_now + dt;
    while (!m_steps.empty() && m_steps.front().due <= end + kDueSlack) {
        std::pop_heap(m_steps.begin(), m_steps.end(), [](const Step& x, const Step& y) { return later(x, y); });
        // Copied out before running, because the step may schedule others and reallocate m_steps.
        // Those run in this same call if they fall due within the frame.
        const Step step = m_steps.back();
        m_steps.pop_back();
        m_now = std::max(m_now, step.due);
        runStep(step);
        if (m_disposed) return;
    }
    // A step let in by the slack may have moved the clock just past end; the maximum keeps time
    // from running back.
    m_now = std::max(m_now, end);
    idleCountdown(dt);
}

void Match3Game::runStep(const Step& s) {
    Match3Tile* tile = s.tile >= 0 ? &t(s.tile) : nullptr;
    switch (s.kind) {
        case StepKind::SwapLand: swapComplete(s.tile, s.f1, s.f2); break;
        case StepKind::RemoveEnd:
            if (tile->life == s.serial) onRemoveComplete(s.tile);
            break;
        // Each fall() raises fallSerial, so a tile sent further down while falling lands once, at
        // the end of its last fall.
        case StepKind::FallLand:
            if (tile->fallSerial == s.serial && tile->isDropping) landed(s.tile);
            break;
        case StepKind::ChangeType:
            if (tile->life == s.serial) changeType(s.tile, s.a);
            break;
        case StepKind::ChangeDone:
            if (tile->life == s.serial) tile->changingType = false;
            break;
        case StepKind::MatchEffect:
            if (tile->life == s.serial && recording())
                emit({.type = Match3Event::Type::Effect,
                      .tile = s.tile,
                      .row = tile->row,
                      .col = tile->col,
                      .name = "match"});
            break;
        // The web at cell (a, b) is hit even when the tile's life has changed and its removal is
        // skipped.
        case StepKind::Sweep:
            if (tile->life == s.serial) remove(s.tile);
            destroyJelly(s.a, s.b);
            break;
        case StepKind::Settle:
            // The conditions are tested again on coming due, since tiles may have started moving
            // after the check was queued.
            if (s.serial == m_settleSerial && m_tilesTweening <= 0 && !m_isSwapping) {
                m_settled = true;
                emit({.type = Match3Event::Type::Settle});
            }
            break;
        case StepKind::Pulse:
            if (tile->pulseSerial == s.serial && tile->highlighting) tweenHighlight(s.tile, false, 0);
            break;
        case StepKind::ShuffleMid:
            shuffleTiles();
            emit({.type = Match3Event::Type::ShuffleBack});
            schedule(2.0, StepKind::ShuffleEnd);
            break;
        case StepKind::ShuffleEnd:
            m_isShuffling = false;
            m_highlightTimer = highlightCooldown;
            emit({.type = Match3Event::Type::ShuffleDone});
            break;
    }
}

// Movement, flying targets or an open text box hold the timer where it is without resetting it.
// The hint comes on the call after the timer runs out: from 5.0 in calls of 0.5, ten bring it to 0
// and the eleventh starts the hint.
void Match3Game::idleCountdown(double dt) {
    if (m_play.targetTweening > 0 || m_isSwapping || m_tilesTweening > 0 || m_isShuffling || m_play.textBoxVisible)
        return;
    if (m_highlightTimer > 0) {
        m_highlightTimer -= dt;
    } else {
        m_highlightTimer = highlightCooldown;
        highlightPossibleMoves();
    }
}

void Match3Game::emit(Match3Event e) {
    if (recording()) m_events.push_back(std::move(e));
}

std::vector<Match3Event> Match3Game::takeEvents() {
    std::vector<Match3Event> out;
    out.swap(m_events);
    return out;
}

void Match3Game::sound(const std::string& prefix, int count) {
    // Drawn even when recording is off, so switching it does not shift the random sequence and
    // change later deals.
    const int n = m_random(1, count);
    if (recording()) emit({.type = Match3Event::Type::Sound, .name = prefix + std::to_string(n)});
}

int Match3Game::drawKind() {
    const int n = static_cast<int>(m_available.size());
    // The clamp keeps the index valid even if the caller's function strays outside its range.
    const int i = std::clamp(m_random(0, n - 1), 0, n - 1);
    return m_available[static_cast<std::size_t>(i)];
}

Match3Tile* Match3Game::at(int row, int col) {
    if (!onGrid(row, col)) return nullptr;
    const int id = m_grid[static_cast<std::size_t>(row)][static_cast<std::size_t>(col)];
    return id >= 0 ? &t(id) : nullptr;
}

const Match3Tile* Match3Game::tileAt(int row, int col) const {
    if (!onGrid(row, col)) return nullptr;
    const int id = m_grid[static_cast<std::size_t>(row)][static_cast<std::size_t>(col)];
    return id >= 0 ? &m_tiles[static_cast<std::size_t>(id)] : nullptr;
}

int Match3Game::kindAt(int row, int col) const {
    const Match3Tile* x = tileAt(row, col);
    return x ? x->type : 0;
}

Match3Game::Grid Match3Game::kinds() const {
    Grid g{};
    for (int r = 0; r < ROWS; ++r)
        for (int c = 0; c < COLS; ++c) g[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)] = kindAt(r, c);
    return g;
}

// An empty cell is left empty, so lay() changes the kinds of tiles present but fills no holes. No
// match is looked for.
void Match3Game::setKind(int row, int col, int kind) {
    Match3Tile* x = at(row, col);
    if (!x) return;
    x->type = kind;
    if (kind == Match3Tile::DROP_ITEM_TILE && x->picture == 0) x->picture = 1;
}

void Match3Game::lay(const Grid& kinds) {
    for (int r = 0; r < ROWS; ++r)
        for (int c = 0; c < COLS; ++c) setKind(r, c, kinds[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)]);
}

// Webs.

Match3Game::Web Match3Game::web(int row, int col) const {
    return onGrid(row, col) ? m_webs[static_cast<std::size_t>(row)][static_cast<std::size_t>(col)] : Web::None;
}

void Match3Game::setWeb(int row, int col, Web w) {
    if (onGrid(row, col)) m_webs[static_cast<std::size_t>(row)][static_cast<std::size_t>(col)] = w;
}

void Match3Game::addJellys(int count, int bigPercent) {
    count = std::clamp(count, 0, ROWS * COLS);
    m_play.totalJelly = count;
    std::vector<std::pair<int, int>> free;
    for (int i = 0; i < count; ++i) {
        // The list is rebuilt for each web, so no cell is drawn twice and cells webbed beforehand
        // are passed over.
        free.clear();
        for (int r = 0; r < ROWS; ++r)
            for (int c = 0; c < COLS; ++c)
                if (web(r, c) == Web::None) free.emplace_back(r, c);
        if (free.empty()) break;
        const int n = static_cast<int>(free.size());
        const auto [r, c] = free[static_cast<std::size_t>(std::clamp(m_random(0, n - 1), 0, n - 1))];
        setWeb(r, c, Web::Big);
        // With bigPercent 30, draws 1 to 70 make the web small and 71 to 100 leave it big; with
        // the default 0 each is small.
        if (m_random(1, 100) <= 100 - bigPercent) setWeb(r, c, Web::Small);
    }
}

// Moves the first web found in row order instead of adding one, so the number of webs still agrees
// with totalJelly. With no web on the board nothing happens.
void Match3Game::requireJellyAt(int row, int col) {
    if (!onGrid(row, col) || web(row, col) != Web::None) return;
    for (int r = 0; r < ROWS; ++r)
        for (int c = 0; c < COLS; ++c)
            if (web(r, c) != Web::None) {
                setWeb(row, col, web(r, c));
                setWeb(r, c, Web::None);
                return;
            }
}

// A big web takes two hits: the first shrinks it and counts in doubleJellyDestroyed, the second
// clears it and counts in jellyDestroyed. Each web therefore adds one to jellyDestroyed, whatever
// its size.
void Match3Game::destroyJelly(int row, int col) {
    if (web(row, col) == Web::None) return;
    sound("clean_spider_", 3);
    if (web(row, col) == Web::Big) {
        setWeb(row, col, Web::Small);
        ++m_play.doubleJellyDestroyed;
        emit({.type = Match3Event::Type::WebHit, .row = row, .col = col, .value = 1});
    } else {
        setWeb(row, col, Web::None);
        ++m_play.jellyDestroyed;
        emit({.type = Match3Event::Type::JellyCleared, .row = row, .col = col});
        emit({.type = Match3Event::Type::WebHit, .row = row, .col = col, .value = 0});
    }
}

}  // namespace game::match3
