/*
 * Runs particle emitters on an AnimationClock and checks how many particles live, where they move
 * and what they draw. Each test configures a system, adds it to a clock, starts it and advances
 * the clock by chosen steps, so no real time is involved. Births, ageing and motion all happen
 * inside those steps, which is why expected counts and positions can be worked out by hand. Random
 * draws come from a shared generator, which must be reseeded before a play that is to be repeated.
 */
#include "runtime/particles/ParticleSystem.h"

#include "runtime/display/AnimationClock.h"
#include "runtime/display/Container.h"
#include "runtime/render/Texture.h"

#include "support/RecordingPainter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <numbers>
#include <string>

namespace rt {
namespace {

constexpr double kStep = 0.125;  // exact in binary, so the counts below are exact

// Eight particles a second (maxParticles / lifespan), one per step, each living 1 s.
ParticleConfig eightPerSecond() {
    ParticleConfig c;
    c.maxParticles = 8;
    c.lifespan = 1;
    // Used when start() is called without a time: two steps of 0.125 s, hence two births.
    c.duration = 0.25;
    c.speed = 40;
    c.emitAngleVariance = std::numbers::pi_v<float>;
    c.sourceVarianceX = 5;
    return c;
}

void run(AnimationClock& clock, double seconds) {
    // The small margin keeps rounding in t from adding a step: 0.5 s runs at t = 0, 0.125, 0.25
    // and 0.375, four steps.
    for (double t = 0; t < seconds - 1e-9; t += kStep) clock.advance(kStep);
}

// One emitter scenario: what to do at the start and at half time, and the live counts expected
// around it.
struct CountCase {
    const char* name;
    std::function<void(ParticleSystem&)> begin;  // at 0 s
    // May be null, when nothing is done at half time.
    std::function<void(ParticleSystem&)> at05;   // after the 0.5 s count
    // countAfterAction is taken with no step in between, so it shows what the action itself
    // removed.
    int countAt05, countAfterAction, countAt1, countAt2;
    bool emittingAt2;
};

// At a fixed step a particle is born on each step and dies on the step its lifespan is
// reached, so an endless emitter of 8 a second holds 7 between steps.
const CountCase kCountCases[] = {
    {"endless", [](ParticleSystem& s) { s.start(-1); }, nullptr, 4, 4, 7, 7, true},
    {"configured_duration", [](ParticleSystem& s) { s.start(); }, nullptr, 2, 2, 1, 0, false},
    {"duration", [](ParticleSystem& s) { s.start(0.5); }, nullptr, 4, 4, 3, 0, false},
    {"stop_lets_the_live_die",
     [](ParticleSystem& s) {
         // Alone this would stop at 2 births; the endless start that follows replaces it, so 4 are
         // alive at 0.5 s.
         s.start();
         s.start(-1);
     },
     [](ParticleSystem& s) { s.stop(); }, 4, 4, 3, 0, false},
    {"stop_and_clear", [](ParticleSystem& s) { s.start(-1); }, [](ParticleSystem& s) { s.stop(true); }, 4, 0, 0, 0,
     false},
    {"clear_keeps_emitting", [](ParticleSystem& s) { s.start(-1); }, [](ParticleSystem& s) { s.clear(); }, 4, 0, 4, 7,
     true},
    {"restart_after_stop", [](ParticleSystem& s) { s.start(-1); },
     [](ParticleSystem& s) {
         s.stop(true);
         // Births fall on the steps ending at 0.625 and 0.75 s; both particles are alive at 1 s
         // and gone by 2 s.
         s.start(0.25);
     },
     4, 0, 2, 0, false},
};

class ParticleCounts : public ::testing::TestWithParam<CountCase> {};

// A particle ages in the step that bears it, so one born in step 1 reaches 1 s in step 8. With the
// configured duration, births come in steps 1 and 2; at 1 s the first has just died and 1 is left.
TEST_P(ParticleCounts, under_the_virtual_clock) {
    const CountCase& c = GetParam();
    AnimationClock clock;
    auto ps = ParticleSystem::create(eightPerSecond(), nullptr);
    clock.add(ps);
    c.begin(*ps);
    EXPECT_EQ(ps->numParticles(), 0) << "nothing is born before the clock moves";
    run(clock, 0.5);
    EXPECT_EQ(ps->numParticles(), c.countAt05);
    if (c.at05) c.at05(*ps);
    EXPECT_EQ(ps->numParticles(), c.countAfterAction);
    run(clock, 0.5);
    EXPECT_EQ(ps->numParticles(), c.countAt1);
    run(clock, 1.0);
    EXPECT_EQ(ps->numParticles(), c.countAt2);
    EXPECT_EQ(ps->isEmitting(), c.emittingAt2);
    for (const auto& p : ps->particles()) EXPECT_LT(p.age, p.lifespan);
}

// The case names become test names, so they must be unique and use only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(particles_ParticleSystem, ParticleCounts, ::testing::ValuesIn(kCountCases),
                         [](const auto& c) { return std::string(c.param.name); });

TEST(particles_ParticleSystem, never_holds_more_than_max_and_pauses_with_its_clock) {
    ParticleConfig c = eightPerSecond();
    c.lifespan = 4;
    c.maxParticles = 3;  // one every 4/3 s would be born, but a single long step owes many
    AnimationClock clock;
    auto ps = ParticleSystem::create(c, nullptr);
    clock.add(ps);
    ps->start(-1);
    // At 3 / 4 = 0.75 births a second, ten seconds owe about 7, well over the cap of 3.
    clock.advance(10.0);  // one huge step: the owed births stop at the cap
    EXPECT_EQ(ps->numParticles(), 3);

    // Settings changed by a caller to nonsense neither hang the emission nor overflow it.
    auto odd = ParticleSystem::create(c, nullptr);
    // Writing through config() goes past the checks made in parse(), so the system has to bound
    // these values itself.
    odd->config().lifespan = 0;
    odd->config().maxParticles = 1 << 30;
    odd->start(-1);
    odd->advanceTime(kStep);
    EXPECT_LE(odd->numParticles(), ParticleConfig::kMaxParticlesLimit);
    odd->config().lifespan = -5;
    // There is no count to check: the test passes this point by the call returning.
    odd->advanceTime(1e6);

    // A copy, so that later steps cannot change the ages it is compared with.
    const auto before = ps->particles();
    clock.setStopped(true);
    run(clock, 2.0);
    ASSERT_EQ(ps->particles().size(), before.size());
    for (std::size_t i = 0; i < before.size(); ++i) EXPECT_EQ(ps->particles()[i].age, before[i].age);

    clock.setStopped(false);
    ps->dispose();
    // One more step is taken before asking whether the clock still holds the disposed system.
    clock.advance(kStep);
    EXPECT_FALSE(clock.contains(ps.get())) << "a disposed system leaves the clock";
    EXPECT_EQ(ps->numParticles(), 0);
    ps->start(-1);
    EXPECT_FALSE(ps->isEmitting());
}

std::vector<std::pair<float, float>> positionsAfterAPlay(std::uint64_t seed) {
    // Must come before any particle is born, since births draw from this shared generator and
    // earlier tests leave it in an unknown state.
    Random::shared().reseed(seed);
    ParticleConfig c = eightPerSecond();
    c.maxParticles = 40;
    c.speedVariance = 30;
    c.gravityY = 50;
    c.tangentialAccelerationVariance = 20;
    AnimationClock clock;
    auto ps = ParticleSystem::create(c, nullptr);
    clock.add(ps);
    ps->start(-1);
    std::vector<std::pair<float, float>> out;
    for (int f = 0; f < 60; ++f) {
        // The emitter moves 3 units a frame, so particles also depend on the frame in which they
        // were born.
        ps->setEmitterPosition(static_cast<float>(f) * 3, 100);
        clock.advance(1.0 / 60);
    }
    for (const auto& p : ps->particles()) out.emplace_back(p.x, p.y);
    return out;
}

TEST(particles_ParticleSystem, one_seed_gives_the_same_particles) {
    const auto a = positionsAfterAPlay(42);
    const auto b = positionsAfterAPlay(42);
    ASSERT_FALSE(a.empty());
    EXPECT_EQ(a, b);
    // Guards against a pass by positions that use no random numbers at all.
    EXPECT_NE(a, positionsAfterAPlay(43));
}

TEST(particles_ParticleSystem, gravity_and_radial_motion) {
    // Gravity: no speed, falling at 100 units/s^2; integrated per step (velocity first).
    ParticleConfig g;
    g.maxParticles = 1;
    // The rate is only 0.1 a second, yet the first particle is born in the first step, not after a
    // full interval.
    g.lifespan = 10;
    g.speed = 0;
    g.gravityY = 100;
    AnimationClock clock;
    auto fall = ParticleSystem::create(g, nullptr);
    clock.add(fall);
    fall->setEmitterPosition(50, 20);
    fall->start(-1);
    run(clock, 4 * kStep);
    ASSERT_EQ(fall->numParticles(), 1);
    const float n = 4, dt = static_cast<float>(kStep);
    EXPECT_FLOAT_EQ(fall->particles()[0].x, 50);
    // Speeds after the four steps are 12.5, 25, 37.5 and 50; each times 0.125 s adds up to 15.625,
    // so y is 35.625.
    EXPECT_FLOAT_EQ(fall->particles()[0].y, 20 + 100 * dt * dt * n * (n + 1) / 2);

    // Radial: from radius 80 down to 20 over its 2 s, turning 90 degrees a second about the emitter.
    ParticleConfig r;
    r.emitterType = ParticleConfig::EmitterType::Radial;
    r.maxParticles = 1;
    r.lifespan = 2;
    r.maxRadius = 80;
    r.minRadius = 20;
    r.emitAngle = 0;
    r.rotatePerSecond = std::numbers::pi_v<float> / 2;
    auto swirl = ParticleSystem::create(r, nullptr);
    clock.add(swirl);
    swirl->setEmitterPosition(300, 300);
    swirl->start(-1);
    run(clock, 1.0);
    ASSERT_EQ(swirl->numParticles(), 1);
    const auto& p = swirl->particles()[0];
    EXPECT_NEAR(p.x, 300, 1e-3);  // a quarter turn: straight below the emitter
    // Half of the 2 s has passed, so the radius is midway between 80 and 20, that is 50; y grows
    // downwards.
    EXPECT_NEAR(p.y, 300 + 50, 1e-3);
}

TEST(particles_ParticleSystem, draws_its_particles_as_one_run_of_quads) {
    ParticleConfig c;
    c.maxParticles = 3;
    // One birth a second: by 3 s three have been born and the first has just reached its lifespan,
    // leaving two.
    c.lifespan = 3;
    c.speed = 0;
    c.startSize = c.endSize = 10;
    c.startColor = {1, 0, 0, 1};
    c.endColor = {1, 0, 0, 1};
    c.blend = BlendMode::Add;
    auto texture = Texture::fromPixels(20, 10, nullptr);  // twice as wide as high
    auto ps = ParticleSystem::create(c, texture);
    auto parent = Container::create();
    parent->addChild(ps);
    parent->setAlpha(0.5f);
    // The object's position and the emitter's position add up: 100 + 10 across, 0 + 20 down.
    ps->setPosition(100, 0);
    ps->setEmitterPosition(10, 20);
    ps->start(-1);
    AnimationClock clock;
    clock.add(ps);
    run(clock, 3.0);
    ASSERT_EQ(ps->numParticles(), 2);

    test::RecordingPainter painter;
    parent->draw(painter, RenderState{});
    const auto quads = painter.quads();
    ASSERT_EQ(quads.size(), 2u);
    for (const auto& q : quads) {
        EXPECT_EQ(q.texture, texture.get());
        EXPECT_EQ(q.blend, BlendMode::Add) << "the configured blend unless the object sets one";
        EXPECT_FLOAT_EQ(q.v[0].x, 105);  // 10 wide, 5 high, centred on (110, 20)
        EXPECT_FLOAT_EQ(q.v[0].y, 17.5f);
        EXPECT_FLOAT_EQ(q.v[2].x, 115);
        EXPECT_FLOAT_EQ(q.v[2].y, 22.5f);
        EXPECT_EQ(test::RecordingPainter::rgbOf(q), 0xFF0000u);
        // The particles' own alpha is 1, so the 0.5 comes from the parent.
        EXPECT_NEAR(test::RecordingPainter::alphaOf(q), 0.5f, 0.01f);
    }
    const Rect b = ps->stageBounds();
    // The bounds may be larger than the quads but must cover them from left to right.
    EXPECT_LE(b.x, 105);
    EXPECT_GE(b.x + b.width, 115);
    EXPECT_EQ(parent->hitTest({110, 20}), nullptr) << "particles take no touches";

    ps->setBlendMode(BlendMode::Normal);
    // The painter keeps adding to its record; without this, at(0) would be a quad from the earlier
    // draw.
    painter.ops.clear();
    parent->draw(painter, RenderState{});
    EXPECT_EQ(painter.quads().at(0).blend, BlendMode::Normal);

    // The system is still on the clock with live particles, but drawing reaches it through its
    // parent.
    parent->removeChild(ps.get());
    painter.ops.clear();
    parent->draw(painter, RenderState{});
    EXPECT_TRUE(painter.quads().empty());
}

}  // namespace
}  // namespace rt
