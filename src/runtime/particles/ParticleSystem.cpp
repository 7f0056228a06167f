/*
 * Simulates the particles of one emitter and draws them as a single batch of textured quads.
 * start() and stop() only set the emission state; the work happens in advanceTime(), which ages
 * the live particles, removes the dead and then pays out the births owed for the step through
 * spawn(). spawn() rolls each particle's start values and per-second changes once, so
 * advanceParticle() needs no random numbers. render() and getBounds() read the resulting list
 * without changing it.
 */
#include "runtime/particles/ParticleSystem.h"

#include <algorithm>
#include <cmath>

namespace rt {
namespace {

float clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }

// Clamping comes before the cast, as a value outside 0..1 would otherwise wrap round in the byte.
// 0.5 gives 127.5, which rounds to 128.
std::uint8_t byteOf(float v) { return static_cast<std::uint8_t>(std::lround(clamp01(v) * 255.0f)); }

}  // namespace

ParticleSystemPtr ParticleSystem::create(const ParticleConfig& config, TexturePtr texture) {
    return ParticleSystemPtr(new ParticleSystem(config, std::move(texture)));
}

// Takes a single draw from the shared random source, however many particles are born later. A
// negative maxParticles is raised to 0 before the cast, which would turn it into an enormous size.
ParticleSystem::ParticleSystem(const ParticleConfig& config, TexturePtr texture)
    : m_config(config), m_texture(std::move(texture)), m_random(Random::shared().nextU32()) {
    m_particles.reserve(static_cast<std::size_t>(std::max(0, m_config.maxParticles)));
}

void ParticleSystem::start() { start(m_config.duration); }

// Any negative time is stored as -1, the endless mark. Zero seconds leaves the emitter off, and
// the particles already alive are untouched.
void ParticleSystem::start(double seconds) {
    if (disposed()) return;
    m_emitting = true;
    m_emissionLeft = seconds < 0 ? -1 : seconds;
    if (seconds == 0) m_emitting = false;
}

// Zeroing the owed time keeps a later start() from paying out births left over from this emission.
void ParticleSystem::stop(bool clearParticles) {
    m_emitting = false;
    m_emissionLeft = 0;
    m_frameTime = 0;
    if (clearParticles) clear();
}

void ParticleSystem::clear() { m_particles.clear(); }

// Uses one draw even when the variance is 0, so changing a variance never shifts the draws that
// follow. With value 100 and variance 20, a draw of 0.75 gives 110.
float ParticleSystem::spread(float value, float variance) {
    return value + variance * static_cast<float>(m_random.nextDouble() * 2.0 - 1.0);
}

// The order of the spread() calls is part of the result: moving, adding or dropping one changes
// every later particle for the same seed. Both emitter types use the same number of draws.
void ParticleSystem::spawn(Particle& p) {
    const ParticleConfig& c = m_config;
    p = Particle{};
    // The rates below divide by the lifespan, so it may not reach zero.
    p.lifespan = std::max(0.001f, spread(c.lifespan, c.lifespanVariance));
    // The emitter's position at birth, without the scatter added to x and y. Radial and tangential
    // acceleration are measured from this point even if the emitter moves on.
    p.startX = m_emitterX;
    p.startY = m_emitterY;
    p.x = spread(m_emitterX, c.sourceVarianceX);
    p.y = spread(m_emitterY, c.sourceVarianceY);
    const float angle = spread(c.emitAngle, c.emitAngleVariance);
    if (c.emitterType == ParticleConfig::EmitterType::Gravity) {
        const float speed = spread(c.speed, c.speedVariance);
        p.velocityX = speed * std::cos(angle);
        p.velocityY = speed * std::sin(angle);
        p.radialAcceleration = spread(c.radialAcceleration, c.radialAccelerationVariance);
        p.tangentialAcceleration = spread(c.tangentialAcceleration, c.tangentialAccelerationVariance);
    } else {
        p.radius = spread(c.maxRadius, c.maxRadiusVariance);
        p.radiusDelta = (spread(c.minRadius, c.minRadiusVariance) - p.radius) / p.lifespan;
        p.angle = angle;
        p.angleDelta = spread(c.rotatePerSecond, c.rotatePerSecondVariance);
        // Replaces the scattered position set above, so the source variances have no effect on
        // radial emitters.
        p.x = m_emitterX + std::cos(p.angle) * p.radius;
        p.y = m_emitterY + std::sin(p.angle) * p.radius;
    }
    p.size = std::max(0.0f, spread(c.startSize, c.startSizeVariance));
    // Rates are the whole change divided by the life: from size 16 to 0 over 2 seconds is -8 per
    // second.
    p.sizeDelta = (std::max(0.0f, spread(c.endSize, c.endSizeVariance)) - p.size) / p.lifespan;
    p.rotation = spread(c.startRotation, c.startRotationVariance);
    p.rotationDelta = (spread(c.endRotation, c.endRotationVariance) - p.rotation) / p.lifespan;
    auto colour = [this](const ParticleColor& v, const ParticleColor& var) {
        return ParticleColor{clamp01(spread(v.r, var.r)), clamp01(spread(v.g, var.g)), clamp01(spread(v.b, var.b)),
                             clamp01(spread(v.a, var.a))};
    };
    p.color = colour(c.startColor, c.startColorVariance);
    const ParticleColor end = colour(c.endColor, c.endColorVariance);
    p.colorDelta = {(end.r - p.color.r) / p.lifespan, (end.g - p.color.g) / p.lifespan,
                    (end.b - p.color.b) / p.lifespan, (end.a - p.color.a) / p.lifespan};
}

// The step is cut to the life that remains, so no value runs past its end setting: with 0.2 s
// left, a 0.5 s step moves the particle by 0.2 s.
void ParticleSystem::advanceParticle(Particle& p, float seconds) const {
    const float t = std::min(seconds, p.lifespan - p.age);
    if (t <= 0) return;
    p.age += t;
    if (m_config.emitterType == ParticleConfig::EmitterType::Radial) {
        p.angle += p.angleDelta * t;
        p.radius += p.radiusDelta * t;
        // Worked out from the emitter's present position, so live radial particles follow it when
        // it moves.
        p.x = m_emitterX + std::cos(p.angle) * p.radius;
        p.y = m_emitterY + std::sin(p.angle) * p.radius;
    } else {
        const float dx = p.x - p.startX, dy = p.y - p.startY;
        // The floor avoids dividing by zero on the starting point itself, where rx and ry become 0
        // and only gravity acts.
        const float distance = std::max(0.01f, std::sqrt(dx * dx + dy * dy));
        const float rx = dx / distance, ry = dy / distance;
        // Perpendicular to the radial direction: clockwise on screen (y points down).
        const float tx = -ry, ty = rx;
        p.velocityX += t * (m_config.gravityX + rx * p.radialAcceleration + tx * p.tangentialAcceleration);
        p.velocityY += t * (m_config.gravityY + ry * p.radialAcceleration + ty * p.tangentialAcceleration);
        // Uses the velocity just updated. From rest with gravityY 100, a step of 0.1 s gives
        // velocity 10 and a move of 1 unit, so the path depends slightly on the step size.
        p.x += p.velocityX * t;
        p.y += p.velocityY * t;
    }
    p.size = std::max(0.0f, p.size + p.sizeDelta * t);
    p.rotation += p.rotationDelta * t;
    p.color.r += p.colorDelta.r * t;
    p.color.g += p.colorDelta.g * t;
    p.color.b += p.colorDelta.b * t;
    p.color.a += p.colorDelta.a * t;
}

void ParticleSystem::advanceTime(double seconds) {
    // Written as a negated comparison so that NaN is turned away along with zero and negative
    // steps.
    if (disposed() || !(seconds > 0)) return;
    const float dt = static_cast<float>(seconds);
    // The living first, then the newborn (each aged by the part of the step since its birth).
    auto dead = [](const Particle& p) { return p.age >= p.lifespan; };
    for (auto& p : m_particles) advanceParticle(p, dt);
    // remove_if keeps the survivors in order, so older particles are drawn first and newer ones
    // over them.
    m_particles.erase(std::remove_if(m_particles.begin(), m_particles.end(), dead), m_particles.end());

    if (!m_emitting) return;
    // The settings may have been changed since the file was read: keep the loop finite.
    const int max = std::min(m_config.maxParticles, ParticleConfig::kMaxParticlesLimit);
    if (max > 0) {
        const double life = std::max(0.001f, m_config.lifespan);
        // Spacing births by life / max keeps about max particles alive: 100 particles living 1 s
        // are born 0.01 s apart.
        const double between = life / max;
        m_frameTime += seconds;
        // Births owed from longer ago than any particle lives would be dead already.
        const double longest = life + std::max(0.0f, m_config.lifespanVariance);
        // Drops a whole number of intervals, which keeps the rhythm of births. With a life of 1 s,
        // no variance and 5 s owed, about 4 s are dropped.
        if (m_frameTime > longest + between) m_frameTime -= std::floor((m_frameTime - longest) / between) * between;
        // The time still owed is also the newborn's age. With births 0.01 s apart, a step of 0.016
        // s bears particles aged 0.016 and 0.006 s and leaves -0.004 s, which delays the next
        // birth.
        while (m_frameTime > 0) {
            if (static_cast<int>(m_particles.size()) < max) {
                Particle& p = m_particles.emplace_back();
                spawn(p);
                advanceParticle(p, static_cast<float>(m_frameTime));
                if (dead(p)) m_particles.pop_back();
            }
            // Paid even when the list is full and nothing was born, so no burst follows once room
            // appears.
            m_frameTime -= between;
        }
    }
    if (m_emissionLeft >= 0) {
        m_emissionLeft = std::max(0.0, m_emissionLeft - seconds);
        // Only emission ends here; the live particles go on ageing in later calls.
        if (m_emissionLeft == 0) stop();
    }
}

void ParticleSystem::render(Painter& painter, const RenderState& state) {
    if (m_particles.empty()) return;
    const Rect uv = m_texture ? m_texture->uv() : Rect{0, 0, 1, 1};
    // A particle's size is its width, and the height follows the texture: size 16 with a texture
    // 32 wide and 64 high draws 16 by 32.
    const float aspect = m_texture && m_texture->width() > 0 ? m_texture->height() / m_texture->width() : 1.0f;
    const Matrix& m = state.matrix;
    m_vertices.resize(m_particles.size() * 4);
    Vertex* v = m_vertices.data();
    for (const Particle& p : m_particles) {
        const float hw = p.size * 0.5f, hh = hw * aspect;
        const float cs = std::cos(p.rotation), sn = std::sin(p.rotation);
        // Corners TL, TR, BR, BL about the particle's centre, rotated, then into the target.
        const float cx[4] = {-hw, hw, hw, -hw}, cy[4] = {-hh, -hh, hh, hh};
        const float us[4] = {uv.x, uv.x + uv.width, uv.x + uv.width, uv.x};
        const float vs[4] = {uv.y, uv.y, uv.y + uv.height, uv.y + uv.height};
        // Red sits in the top byte and alpha in the lowest. Only alpha takes the inherited factor:
        // 0.5 under a state alpha of 0.5 is 0.25, stored as 64.
        const std::uint32_t rgba = (static_cast<std::uint32_t>(byteOf(p.color.r)) << 24) |
                                   (static_cast<std::uint32_t>(byteOf(p.color.g)) << 16) |
                                   (static_cast<std::uint32_t>(byteOf(p.color.b)) << 8) |
                                   byteOf(p.color.a * state.alpha);
        for (int i = 0; i < 4; ++i, ++v) {
            m.apply(p.x + cx[i] * cs - cy[i] * sn, p.y + cx[i] * sn + cy[i] * cs, v->x, v->y);
            v->u = us[i];
            v->v = vs[i];
            v->rgba = rgba;
        }
    }
    // A blend set on the object itself wins over the configuration's, which applies only while the
    // object is on Auto.
    const BlendMode blend = blendMode() == BlendMode::Auto ? m_config.blend : state.blend;
    painter.drawQuads(m_vertices.data(), m_particles.size(), m_texture.get(), blend);
}

Rect ParticleSystem::getBounds(const DisplayObject* targetSpace) const {
    if (m_particles.empty()) return transformRect({m_emitterX, m_emitterY, 0, 0}, targetSpace);
    const float aspect = m_texture && m_texture->width() > 0 ? m_texture->height() / m_texture->width() : 1.0f;
    // Half the diagonal reaches every corner whatever the rotation, so the box may be looser than
    // the drawn quads. For a square of size 16 it is about 11.3.
    const float halfDiagonal = 0.5f * std::sqrt(1.0f + aspect * aspect);  // per unit of size, at any rotation
    float minX = m_particles.front().x, maxX = minX, minY = m_particles.front().y, maxY = minY;
    for (const Particle& p : m_particles) {
        const float r = p.size * halfDiagonal;
        minX = std::min(minX, p.x - r), maxX = std::max(maxX, p.x + r);
        minY = std::min(minY, p.y - r), maxY = std::max(maxY, p.y + r);
    }
    return transformRect({minX, minY, maxX - minX, maxY - minY}, targetSpace);
}

std::string ParticleSystem::textureName() const { return m_texture ? m_texture->name : std::string(); }

// start() and advanceTime() return at once on a disposed system, so the list stays empty
// afterwards.
void ParticleSystem::onDispose() {
    stop(true);
    m_vertices.clear();
    m_texture.reset();
}

}  // namespace rt
