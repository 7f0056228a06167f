#pragma once

#include "runtime/render/Painter.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace rt {

class XmlElement;

// A colour with alpha, each channel 0..1 (variances use the same form).
struct ParticleColor {
    float r = 1, g = 1, b = 1, a = 1;
    // 0xRRGGBB with the given alpha (callers that set a colour variance such as 0xFFFFFF).
    static ParticleColor fromRgb(std::uint32_t rgb, float alpha);
    bool operator==(const ParticleColor&) const = default;
};

// The settings of one particle emitter, read from a particle configuration file (the format
// is in ParticleConfig.cpp and docs/formats.md). Angles are in radians here, degrees in the file.
struct ParticleConfig {
    enum class EmitterType { Gravity, Radial };

    EmitterType emitterType = EmitterType::Gravity;
    int maxParticles = 100;
    double duration = -1;  // seconds of emission for start() without a time; -1: endless
    BlendMode blend = BlendMode::Normal;
    std::string textureName;  // the texture the file names, for callers that pass none

    // Where particles are born, relative to the emitter, +- the variance on each axis.
    float sourceVarianceX = 0, sourceVarianceY = 0;
    float lifespan = 1, lifespanVariance = 0;    // seconds
    float emitAngle = 0, emitAngleVariance = 0;  // radians; 0 points right, pi/2 down

    // Gravity emitters.
    float speed = 100, speedVariance = 0;  // units per second
    float gravityX = 0, gravityY = 0;      // units per second squared
    float radialAcceleration = 0, radialAccelerationVariance = 0;
    float tangentialAcceleration = 0, tangentialAccelerationVariance = 0;

    // Radial emitters: a particle starts at maxRadius on its angle and ends at minRadius,
    // turning about the emitter by rotatePerSecond.
    float maxRadius = 100, maxRadiusVariance = 0, minRadius = 0, minRadiusVariance = 0;
    float rotatePerSecond = 0, rotatePerSecondVariance = 0;  // radians per second

    // Looks: size in units (the texture is scaled to it across), rotation in radians.
    float startSize = 16, startSizeVariance = 0, endSize = 16, endSizeVariance = 0;
    float startRotation = 0, startRotationVariance = 0, endRotation = 0, endRotationVariance = 0;
    ParticleColor startColor{1, 1, 1, 1}, startColorVariance{0, 0, 0, 0};
    ParticleColor endColor{1, 1, 1, 0}, endColorVariance{0, 0, 0, 0};

    // The configuration of a document's root element; nullopt (and, with `error`, why) when
    // the root is not a particle emitter. Missing fields keep the defaults above.
    static std::optional<ParticleConfig> parse(const XmlElement& root, std::string* error = nullptr);
    static std::optional<ParticleConfig> parse(std::string_view xml, std::string* error = nullptr);

    // The most particles one emitter may hold; larger counts in a file are cut to it.
    static constexpr int kMaxParticlesLimit = 10000;
};

}  // namespace rt
