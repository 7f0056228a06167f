#include "BenchGl.h"

#include "runtime/core/Random.h"
#include "runtime/display/AnimationClock.h"
#include "runtime/display/Stage.h"
#include "runtime/particles/ParticleSystem.h"
#include "runtime/render/Texture.h"

#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <array>
#include <chrono>
#include <functional>
#include <numbers>
#include <vector>

namespace {

constexpr int kParticles = 2000;
constexpr double kStep = 1.0 / 60;

// Keeps the vertices drawn through it.
struct Capture final : rt::Painter {
    std::vector<rt::Vertex> vertices;
    void drawQuad(const std::array<rt::Vertex, 4>& v, const rt::Texture*, rt::BlendMode) override {
        vertices.insert(vertices.end(), v.begin(), v.end());
    }
    void drawQuads(const rt::Vertex* v, std::size_t n, const rt::Texture*, rt::BlendMode) override {
        vertices.insert(vertices.end(), v, v + n * 4);
    }
    void pushClip(const rt::Rect&) override {}
    void popClip() override {}
    void beginMask() override {}
    void endMask() override {}
    void popMask() override {}
    void pushTarget(const rt::TexturePtr&, bool) override {}
    void popTarget() override {}
    void pushColorMatrix(const rt::ColorMatrix&) override {}
    void pushDisplacement(const rt::TexturePtr&, float, float, float, float) override {}
    void popFilter() override {}
    int drawCalls() const override { return 0; }
};

double frameSeconds(const std::function<void()>& frame) {
    auto t0 = std::chrono::steady_clock::now();
    frame();
    glFinish();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

// 2,000 live particles (an endless fountain under gravity, each turning, shrinking and
// fading) advanced on the animation clock and drawn, per frame, against the same quads
// (those of one particle frame) through the raw batch call. Counters: milliseconds per frame of each, their
// ratio, the live count and the draw calls of both frames (equal when the particles make
// one batch).
void BM_ParticlesVsRawBatch(benchmark::State& state) {
    bench::Gl& gl = bench::Gl::get();
    if (!gl.renderer) {
        state.SkipWithError("no GL context");
        return;
    }
    std::vector<std::uint8_t> px(32 * 32 * 4, 255);
    auto texture = rt::Texture::fromPixels(32, 32, px.data());

    rt::ParticleConfig c;
    c.maxParticles = kParticles;
    c.lifespan = 4;
    c.speed = 150;
    c.speedVariance = 50;
    c.emitAngle = -std::numbers::pi_v<float> / 2;
    c.emitAngleVariance = 0.6f;
    c.gravityY = 60;
    c.tangentialAccelerationVariance = 10;
    c.startSize = 24;
    c.endSize = 8;
    c.endRotation = 3;
    c.startColorVariance = {0.3f, 0.3f, 0.3f, 0};
    c.blend = rt::BlendMode::Add;

    rt::Random::shared().reseed(5);
    auto stage = rt::Stage::create();
    rt::AnimationClock clock;
    auto ps = rt::ParticleSystem::create(c, texture);
    ps->setEmitterPosition(512, 500);
    stage->addChild(ps);
    clock.add(ps);
    ps->start();
    for (int i = 0; i < 300; ++i) clock.advance(kStep);  // fill up to the steady state

    // The raw batch draws exactly the quads of the particles' first frame.
    Capture capture;
    stage->renderFrame(capture);
    const std::vector<rt::Vertex> raw = capture.vertices;
    const std::size_t rawQuads = raw.size() / 4;

    const rt::Viewport vp{1024, 600};
    int drawCalls = 0, rawDrawCalls = 0;
    auto particles = [&] {
        clock.advance(kStep);
        gl.renderer->renderFrame([&](rt::Painter& p) { stage->renderFrame(p); }, vp);
        drawCalls = gl.renderer->painter().drawCalls();
    };
    auto rawBatch = [&] {
        gl.renderer->renderFrame(
            [&](rt::Painter&) {
                gl.renderer->painter().drawQuads(raw.data(), rawQuads, texture.get(), rt::BlendMode::Add);
            },
            vp);
        rawDrawCalls = gl.renderer->painter().drawCalls();
    };
    particles();
    rawBatch();
    double particleTime = 0, rawTime = 0;
    for (auto _ : state) {
        particleTime += frameSeconds(particles);
        rawTime += frameSeconds(rawBatch);
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["particles_ms"] = particleTime / n * 1000;
    state.counters["raw_ms"] = rawTime / n * 1000;
    state.counters["ratio"] = rawTime > 0 ? particleTime / rawTime : 0;
    state.counters["live"] = ps->numParticles();
    state.counters["raw_quads"] = static_cast<double>(rawQuads);
    state.counters["draw_calls"] = drawCalls;
    state.counters["raw_draw_calls"] = rawDrawCalls;
}
BENCHMARK(BM_ParticlesVsRawBatch)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace
