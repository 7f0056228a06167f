#include "runtime/display/Quad.h"
#include "runtime/display/Stage.h"
#include "runtime/input/TouchEvent.h"
#include "runtime/input/TouchProcessor.h"
#include "runtime/tween/TweenEngine.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace {

// One tap (began and ended) through a tree of 2,000 objects: 40 layers of 49 quads. The
// target lies at the bottom, so the hit test walks past everything above it; a listener on
// every layer sees the bubbling.
void BM_TouchThrough2000Objects(benchmark::State& state) {
    auto stage = rt::Stage::create();
    std::vector<rt::Connection> listeners;
    int seen = 0;
    for (int layer = 0; layer < 40; ++layer) {
        auto c = stage->addChild(rt::Container::create());
        listeners.push_back(c->addEventListener(rt::EventType::Touch, [&](rt::Event&) { ++seen; }));
        for (int i = 0; i < 49; ++i) {
            auto q = c->addChild(rt::Quad::create(20, 20));
            q->setPosition(static_cast<float>(200 + (i % 7) * 25), static_cast<float>(100 + (i / 7) * 25));
        }
    }
    auto target = rt::Quad::create(50, 50);
    stage->addChildAt(target, 0);
    target->setPosition(10, 10);
    rt::TouchProcessor touch(*stage);
    rt::InputEvent down;
    down.type = rt::InputEvent::Type::TouchBegan;
    down.x = down.y = 20;
    rt::InputEvent up = down;
    up.type = rt::InputEvent::Type::TouchEnded;
    for (auto _ : state) {
        touch.handle(down);
        touch.handle(up);
    }
    benchmark::DoNotOptimize(seen);
}
BENCHMARK(BM_TouchThrough2000Objects);

// One frame of 1,000 running tweens.
void BM_Advance1000Tweens(benchmark::State& state) {
    rt::TweenEngine engine;
    std::vector<rt::QuadPtr> quads;
    for (int i = 0; i < 1000; ++i) {
        quads.push_back(rt::Quad::create(1, 1));
        engine.to(quads.back(), 1e9, rt::TweenVars().prop("x", 100).prop("alpha", 0));
    }
    for (auto _ : state) engine.advance(1.0 / 60.0);
    benchmark::DoNotOptimize(quads.front()->x());
}
BENCHMARK(BM_Advance1000Tweens);

}  // namespace
