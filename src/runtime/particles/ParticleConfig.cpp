#include "runtime/particles/ParticleConfig.h"

#include "runtime/core/Log.h"
#include "runtime/xml/XmlDocument.h"
#include "runtime/xml/XmlElement.h"

#include <algorithm>
#include <cmath>
#include <numbers>

// Particle configuration file (XML). Every element and attribute is optional; what is
// missing keeps its default. Angles are degrees, times seconds, distances stage units,
// colours 0..1 per channel.
//
//   <particleEmitter type="gravity|radial" maxParticles="100" duration="-1"
//                    blend="normal|add|screen|multiply|none" texture="star_ps_tex">
//     <lifespan value="1" variance="0"/>
//     <source varianceX="0" varianceY="0"/>          birth point: emitter +- variance
//     <angle value="0" variance="0"/>                emission angle; 0 right, 90 down
//     <speed value="100" variance="0"/>              gravity type
//     <gravity x="0" y="0"/>                         gravity type, units/s^2
//     <radialAcceleration value="0" variance="0"/>   gravity type, away from the birth point
//     <tangentialAcceleration value="0" variance="0"/>  gravity type, clockwise about it
//     <radius max="100" maxVariance="0" min="0" minVariance="0"
//             rotatePerSecond="0" rotatePerSecondVariance="0"/>  radial type
//     <size start="16" startVariance="0" end="16" endVariance="0"/>
//     <rotation start="0" startVariance="0" end="0" endVariance="0"/>
//     <startColor r="1" g="1" b="1" a="1"/>   <startColorVariance r="0" g="0" b="0" a="0"/>
//     <endColor r="1" g="1" b="1" a="0"/>     <endColorVariance r="0" g="0" b="0" a="0"/>
//   </particleEmitter>
//
// Emission rate is maxParticles / lifespan per second. duration is how long start() without
// a time emits (-1 for ever). A value drawn "with variance" is value + variance x u, u uniform
// in [-1, 1]. A number that does not parse, or is not finite, keeps the default; maxParticles
// is cut to 0..kMaxParticlesLimit and lifespan to at least 1 ms.

namespace rt {
namespace {

constexpr float kDegrees = std::numbers::pi_v<float> / 180.0f;

float number(const XmlElement& e, std::string_view name, float def) {
    const double v = e.attributeNumber(name, def);
    return std::isfinite(v) ? static_cast<float>(v) : def;
}

void pair(const XmlElement& parent, std::string_view element, std::string_view a, std::string_view b, float& va,
          float& vb, float scale = 1.0f) {
    const XmlElement e = parent.child(element);
    if (!e) return;
    va = number(e, a, va / scale) * scale;
    vb = number(e, b, vb / scale) * scale;
}

void color(const XmlElement& parent, std::string_view element, ParticleColor& c) {
    const XmlElement e = parent.child(element);
    if (!e) return;
    c.r = number(e, "r", c.r);
    c.g = number(e, "g", c.g);
    c.b = number(e, "b", c.b);
    c.a = number(e, "a", c.a);
}

std::optional<BlendMode> blendOf(std::string_view name) {
    struct Named {
        std::string_view name;
        BlendMode mode;
    };
    static constexpr Named table[] = {{"normal", BlendMode::Normal},
                                      {"add", BlendMode::Add},
                                      {"screen", BlendMode::Screen},
                                      {"multiply", BlendMode::Multiply},
                                      {"none", BlendMode::None}};
    for (const auto& n : table)
        if (n.name == name) return n.mode;
    return std::nullopt;
}

}  // namespace

ParticleColor ParticleColor::fromRgb(std::uint32_t rgb, float alpha) {
    return {static_cast<float>((rgb >> 16) & 0xFF) / 255.0f, static_cast<float>((rgb >> 8) & 0xFF) / 255.0f,
            static_cast<float>(rgb & 0xFF) / 255.0f, alpha};
}

std::optional<ParticleConfig> ParticleConfig::parse(const XmlElement& root, std::string* error) {
    if (!root || root.name() != "particleEmitter") {
        if (error) *error = "not a particle emitter (the root element must be <particleEmitter>)";
        return std::nullopt;
    }
    ParticleConfig c;
    const std::string_view type = root.attribute("type", "gravity");
    if (type == "radial")
        c.emitterType = EmitterType::Radial;
    else if (type != "gravity")
        Log::warning("particles: unknown emitter type \"" + std::string(type) + "\", using gravity");
    // A count past the limit is cut to it rather than refused.
    const double maxParticles = root.attributeNumberIn("maxParticles", -1e18, 1e18).value_or(c.maxParticles);
    if (std::isfinite(maxParticles)) {
        if (maxParticles > kMaxParticlesLimit)
            Log::warning("particles: maxParticles " + std::to_string(maxParticles) + " cut to " +
                         std::to_string(kMaxParticlesLimit));
        c.maxParticles = static_cast<int>(std::clamp(maxParticles, 0.0, static_cast<double>(kMaxParticlesLimit)));
    }
    const double duration = root.attributeNumber("duration", c.duration);
    if (std::isfinite(duration)) c.duration = duration < 0 ? -1 : duration;
    if (auto b = root.attribute("blend")) {
        if (auto mode = blendOf(*b))
            c.blend = *mode;
        else
            Log::warning("particles: unknown blend \"" + std::string(*b) + "\", using normal");
    }
    c.textureName = std::string(root.attribute("texture", ""));

    pair(root, "lifespan", "value", "variance", c.lifespan, c.lifespanVariance);
    c.lifespan = std::max(0.001f, c.lifespan);
    pair(root, "source", "varianceX", "varianceY", c.sourceVarianceX, c.sourceVarianceY);
    pair(root, "angle", "value", "variance", c.emitAngle, c.emitAngleVariance, kDegrees);
    pair(root, "speed", "value", "variance", c.speed, c.speedVariance);
    pair(root, "gravity", "x", "y", c.gravityX, c.gravityY);
    pair(root, "radialAcceleration", "value", "variance", c.radialAcceleration, c.radialAccelerationVariance);
    pair(root, "tangentialAcceleration", "value", "variance", c.tangentialAcceleration,
         c.tangentialAccelerationVariance);
    pair(root, "radius", "max", "maxVariance", c.maxRadius, c.maxRadiusVariance);
    pair(root, "radius", "min", "minVariance", c.minRadius, c.minRadiusVariance);
    pair(root, "radius", "rotatePerSecond", "rotatePerSecondVariance", c.rotatePerSecond, c.rotatePerSecondVariance,
         kDegrees);
    pair(root, "size", "start", "startVariance", c.startSize, c.startSizeVariance);
    pair(root, "size", "end", "endVariance", c.endSize, c.endSizeVariance);
    pair(root, "rotation", "start", "startVariance", c.startRotation, c.startRotationVariance, kDegrees);
    pair(root, "rotation", "end", "endVariance", c.endRotation, c.endRotationVariance, kDegrees);
    color(root, "startColor", c.startColor);
    color(root, "startColorVariance", c.startColorVariance);
    color(root, "endColor", c.endColor);
    color(root, "endColorVariance", c.endColorVariance);
    return c;
}

std::optional<ParticleConfig> ParticleConfig::parse(std::string_view xml, std::string* error) {
    std::string why;
    auto doc = XmlDocument::parse(xml, 0, &why);
    if (!doc) {
        if (error) *error = "particle configuration: " + why;
        return std::nullopt;
    }
    return parse(doc->root(), error);
}

}  // namespace rt
