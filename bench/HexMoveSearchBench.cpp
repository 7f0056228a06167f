/*
 * Times the game's move search against a plain flood fill on a fixed set of random boards. Each
 * iteration takes the next board, runs both searches on it and adds up their times separately, so
 * both see the same mix of boards. Their answers are compared as well, which makes the run a check
 * of the fast search and not only a timing.
 */
#include "game/match3hex/HexMoveSearch.h"
#include "runtime/core/Random.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <map>
#include <set>
#include <vector>

namespace {

using game::match3hex::HexCell;
using game::match3hex::HexGeometry;
using game::match3hex::HexMoveSearch;

// The naive way: collect every linked group of one kind into sets, then look for a big one.
bool naiveHasMove(const HexMoveSearch::Kinds& k) {
    std::set<std::pair<int, int>> seen;
    std::vector<std::set<std::pair<int, int>>> groups;
    for (int r = 0; r < HexGeometry::ROWS; ++r)
        for (int c = 0; c < HexGeometry::COLS; ++c) {
            const int type = k[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)];
            // A cell already in a group is skipped, so each group is collected once, from its
            // first cell in row order.
            if (type == HexMoveSearch::kEmpty || seen.count({c, r})) continue;
            std::set<std::pair<int, int>> group{{c, r}};
            std::vector<HexCell> open{{c, r}};
            // Flood fill with a stack: each cell taken off scans the whole board for neighbours of
            // its kind. A cell is pushed only when the insert is new, so the loop ends.
            while (!open.empty()) {
                const HexCell at = open.back();
                open.pop_back();
                for (int cc = 0; cc < HexGeometry::COLS; ++cc)
                    for (int rr = 0; rr < HexGeometry::ROWS; ++rr)
                        if (HexGeometry::adjacent(at, {cc, rr}) &&
                            k[static_cast<std::size_t>(rr)][static_cast<std::size_t>(cc)] == type &&
                            group.insert({cc, rr}).second)
                            open.push_back({cc, rr});
            }
            seen.insert(group.begin(), group.end());
            groups.push_back(std::move(group));
        }
    // Three linked cells are enough, even in a chain: if A touches B and B touches C, the group
    // has size 3 although A and C may not touch.
    for (const auto& g : groups)
        if (g.size() >= 3) return true;
    return false;
}

// Boards as the game deals them (five kinds) and sparse ones where a search must look at every cell.
std::vector<HexMoveSearch::Kinds> boards() {
    // The fixed seed deals the same boards on every run, so timings can be compared.
    rt::Random random(49);
    std::vector<HexMoveSearch::Kinds> out;
    for (int n = 0; n < 256; ++n) {
        const int kinds = n % 2 == 0 ? 5 : 30;
        HexMoveSearch::Kinds k{};
        for (auto& row : k)
            for (int& cell : row) cell = random.range(0, kinds - 1);
        out.push_back(k);
    }
    return out;
}

// The game's search beside the naive one on the same boards, in the same run.
void BM_HexMoveSearch(benchmark::State& state) {
    const std::vector<HexMoveSearch::Kinds> set = boards();
    HexMoveSearch search;
    double fast = 0, naive = 0;
    std::size_t i = 0;
    int agree = 0;
    for (auto _ : state) {
        // Wraps round after the last board: iteration 256 uses board 0 again.
        const HexMoveSearch::Kinds& k = set[i++ % set.size()];
        auto t0 = std::chrono::steady_clock::now();
        const bool a = search.run(k);
        auto t1 = std::chrono::steady_clock::now();
        const bool b = naiveHasMove(k);
        auto t2 = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(a);
        benchmark::DoNotOptimize(b);
        agree += a == b;
        fast += std::chrono::duration<double>(t1 - t0).count();
        naive += std::chrono::duration<double>(t2 - t1).count();
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["search_us"] = fast / n * 1e6;
    state.counters["naive_us"] = naive / n * 1e6;
    state.counters["speedup"] = fast > 0 ? naive / fast : 0;
    // The share of iterations with equal answers: 1 means the two never differed, 255 of 256 gives
    // about 0.996.
    state.counters["agree"] = agree / n;
}
BENCHMARK(BM_HexMoveSearch);

}  // namespace
