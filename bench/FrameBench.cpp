#include "runtime/app/App.h"

#include <benchmark/benchmark.h>

namespace {

// The CPU cost of one idle frame headless (no window: loop, queues and phases only).
void BM_IdleFrame(benchmark::State& state) {
    rt::Options o;
    o.headless = true;
    rt::App app(o);
    for (auto _ : state) app.step();
}
BENCHMARK(BM_IdleFrame);

}  // namespace
