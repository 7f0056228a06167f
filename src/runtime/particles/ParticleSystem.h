#pragma once

#include "runtime/core/Random.h"
#include "runtime/display/Animatable.h"
#include "runtime/display/DisplayObject.h"
#include "runtime/particles/ParticleConfig.h"
#include "runtime/render/Texture.h"

#include <memory>
#include <vector>

namespace rt {

class ParticleSystem;
using ParticleSystemPtr = std::shared_ptr<ParticleSystem>;

// A particle emitter and its live particles, drawn in one batch (one texture, one blend).
// It moves only while an animation clock advances it (add it with AnimationClock::add), so
// it pauses with whatever stops that clock. Particles live in the system's own coordinates:
// moving the emitter leaves the live ones where they are (a trail), while moving the system
// moves them all. Each system draws from its own random source, seeded from the shared one
// when it is made, so a seed gives the same particles every run and the effects never shift
// the game's other draws. Particles take no touches.
class ParticleSystem : public DisplayObject, public Animatable {
public:
    struct Particle {
        float x = 0, y = 0;
        float startX = 0, startY = 0;  // gravity: birth point; radial: unused
        float velocityX = 0, velocityY = 0;
        float radialAcceleration = 0, tangentialAcceleration = 0;
        float radius = 0, radiusDelta = 0, angle = 0, angleDelta = 0;  // radial
        float size = 0, sizeDelta = 0;
        float rotation = 0, rotationDelta = 0;
        ParticleColor color, colorDelta;
        float age = 0, lifespan = 0;
    };

    // A null texture draws plain coloured squares.
    static ParticleSystemPtr create(const ParticleConfig& config, TexturePtr texture);

    // Emits for the configuration's duration (-1: until stop()).
    void start();
    // Emits for `seconds` (negative: until stop()). Starting again while emitting restarts the time.
    void start(double seconds);
    // Ends the emission; the live particles live out their lives (or go at once with clearParticles).
    void stop(bool clearParticles = false);
    // Drops every live particle now; the emission goes on if it was running.
    void clear();
    bool isEmitting() const { return m_emitting; }
    int numParticles() const { return static_cast<int>(m_particles.size()); }
    const std::vector<Particle>& particles() const { return m_particles; }

    // Where new particles are born, in the system's coordinates.
    float emitterX() const { return m_emitterX; }
    float emitterY() const { return m_emitterY; }
    void setEmitterX(float x) { m_emitterX = x; }
    void setEmitterY(float y) { m_emitterY = y; }
    void setEmitterPosition(float x, float y) { m_emitterX = x, m_emitterY = y; }

    // The settings in force; callers may change them at any time (new particles take them).
    ParticleConfig& config() { return m_config; }
    const ParticleConfig& config() const { return m_config; }
    const TexturePtr& texture() const { return m_texture; }
    void setTexture(TexturePtr texture) { m_texture = std::move(texture); }

    void advanceTime(double seconds) override;
    bool animationDone() const override { return disposed(); }

    // The box of the live particles (the emitter point when there are none).
    Rect getBounds(const DisplayObject* targetSpace) const override;
    std::string textureName() const override;

protected:
    ParticleSystem(const ParticleConfig& config, TexturePtr texture);
    void render(Painter& painter, const RenderState& state) override;
    bool hitsLocal(Point) const override { return false; }
    void onDispose() override;

private:
    float spread(float value, float variance);
    void spawn(Particle& p);
    void advanceParticle(Particle& p, float seconds) const;

    ParticleConfig m_config;
    TexturePtr m_texture;
    Random m_random;
    std::vector<Particle> m_particles;
    std::vector<Vertex> m_vertices;  // kept between frames to spare the allocations
    float m_emitterX = 0, m_emitterY = 0;
    bool m_emitting = false;
    double m_emissionLeft = 0;  // seconds; negative: endless
    double m_frameTime = 0;     // emission owed since the last particle
};

}  // namespace rt
