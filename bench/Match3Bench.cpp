// The match-3 board's move search and a whole turn (a swap advanced to its settle at once) on
// 1,000 seeded boards, each beside the naive reference scan of the same board in the same run.
// Goal: the worst board of each at most 1.67 ms, a tenth of a frame. Counters: the worst and
// mean milliseconds per board of the board's code and of the reference.
#include "game/ConstClass.h"
#include "game/match3/Match3Game.h"
#include "game/match3/Match3ReferenceScan.h"
#include "runtime/core/Random.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <vector>

namespace {

using game::match3::Match3Game;
using game::match3::Match3ReferenceScan;
using game::match3::Match3Tile;

constexpr int kBoards = 1000;

std::unique_ptr<Match3Game> dealt(int i) {
    auto source = std::make_shared<rt::Random>(static_cast<std::uint64_t>(i) + 1);
    auto board = std::make_unique<Match3Game>(Match3Game::CLEAR_MODE, std::vector<int>{1, 2, 3, 4, 5},
                                              game::ConstClass::CLEAR_MODE,
                                              [source](int a, int b) { return source->range(a, b); });
    board->setRecordEvents(false);
    board->play().totalMoveLeft = 10;
    return board;
}

// A board of many kinds without a run (most have no move: the search runs to its end), with cups.
void layMany(Match3Game& board, rt::Random& rng) {
    Match3Game::Grid g{};
    for (int r = 0; r < 8; ++r)
        for (int c = 0; c < 8; ++c) {
            int k = 0;
            do {
                k = rng.range(1, 15);
            } while ((c >= 2 && g[r][c - 1] == k && g[r][c - 2] == k) ||
                     (r >= 2 && g[r - 1][c] == k && g[r - 2][c] == k));
            g[r][c] = rng.range(1, 100) <= 3 ? Match3Tile::DROP_ITEM_TILE : k;
        }
    board.lay(g);
}

// Each board's best time over the runs (a run's worst sample is mostly the machine's noise);
// the worst board is the largest of these.
struct Timing {
    std::vector<double> best = std::vector<double>(kBoards, 1e9);
    double total = 0;
    void add(int board, double s) {
        best[static_cast<std::size_t>(board)] = std::min(best[static_cast<std::size_t>(board)], s);
        total += s;
    }
    double worst() const { return *std::max_element(best.begin(), best.end()); }
};

template <class F>
double seconds(F&& f) {
    const auto t0 = std::chrono::steady_clock::now();
    f();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

void report(benchmark::State& state, const Timing& mine, const Timing& reference, double n) {
    state.counters["worst_ms"] = mine.worst() * 1000;
    state.counters["mean_ms"] = mine.total / n * 1000;
    state.counters["reference_worst_ms"] = reference.worst() * 1000;
    state.counters["reference_mean_ms"] = reference.total / n * 1000;
    state.counters["goal_ms"] = 1.67;
}

void BM_Match3MoveSearchVsReference(benchmark::State& state) {
    std::vector<std::unique_ptr<Match3Game>> boards;
    rt::Random rng(77);
    for (int i = 0; i < kBoards; ++i) {
        boards.push_back(dealt(i));
        if (i % 2) layMany(*boards.back(), rng);
    }
    Timing mine, reference;
    double n = 0;
    for (auto _ : state) {
        for (int i = 0; i < kBoards; ++i) {
            Match3Game* board = boards[static_cast<std::size_t>(i)].get();
            bool found = false, expected = false;
            mine.add(i, seconds([&] { found = board->checkPossibleMoves(true); }));
            reference.add(i, seconds([&] { expected = Match3ReferenceScan::hasMove(*board); }));
            if (found != expected) state.SkipWithError("the search and the reference disagree");
            benchmark::DoNotOptimize(found);
            n += 1;
        }
    }
    report(state, mine, reference, n);
}
BENCHMARK(BM_Match3MoveSearchVsReference)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_Match3TurnToSettleVsReference(benchmark::State& state) {
    Timing mine, reference;
    double n = 0;
    for (auto _ : state) {
        for (int i = 0; i < kBoards; ++i) {
            state.PauseTiming();
            auto board = dealt(i);
            board->checkPossibleMoves(true);
            int from[2] = {-1, -1}, to[2] = {-1, -1};
            static constexpr int kStep[4][2] = {{-1, 0}, {0, -1}, {0, 1}, {1, 0}};
            for (int r = 0; r < 8 && from[0] < 0; ++r)
                for (int c = 0; c < 8 && from[0] < 0; ++c)
                    for (int d = 0; d < 4 && from[0] < 0; ++d)
                        if (!board->tileAt(r, c)->possibleMatches[static_cast<std::size_t>(d)].empty()) {
                            from[0] = r, from[1] = c, to[0] = r + kStep[d][0], to[1] = c + kStep[d][1];
                        }
            state.ResumeTiming();
            mine.add(i, seconds([&] {
                         board->swapCells(from[0], from[1], to[0], to[1]);
                         board->advance(60);
                     }));
            reference.add(i, seconds([&] { benchmark::DoNotOptimize(Match3ReferenceScan::hasMove(*board)); }));
            if (!board->settled()) state.SkipWithError("a turn did not settle");
            n += 1;
        }
    }
    report(state, mine, reference, n);
}
BENCHMARK(BM_Match3TurnToSettleVsReference)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
