/*
 * Checks how emitter settings are read from XML into a ParticleConfig. One test feeds a full
 * document and compares the fields, one feeds damaged or sparse documents, and one converts packed
 * colours. The line drawn is that a document which is malformed or has the wrong root fails with a
 * message, while a bad value inside a good document is replaced and parsing goes on.
 */
#include "runtime/particles/ParticleConfig.h"

#include <gtest/gtest.h>

#include <numbers>

namespace rt {
namespace {

// Radians per degree: the XML holds degrees and the config radians, so 270 becomes about 4.712.
constexpr float kDeg = std::numbers::pi_v<float> / 180.0f;

TEST(particles_ParticleConfig, reads_every_field_with_angles_in_degrees) {
    // Outside the colours, the numbers within one element all differ, so a reader that swaps two
    // attributes, such as a value and its variance, fails here.
    const char* xml =
        R"(<particleEmitter type="radial" maxParticles="250" duration="1.5" blend="add" texture="star_ps_tex">
      <lifespan value="2" variance="0.5"/>
      <source varianceX="10" varianceY="4"/>
      <angle value="270" variance="15"/>
      <speed value="120" variance="30"/>
      <gravity x="5" y="80"/>
      <radialAcceleration value="-3" variance="1"/>
      <tangentialAcceleration value="7" variance="2"/>
      <radius max="90" maxVariance="5" min="10" minVariance="2" rotatePerSecond="180" rotatePerSecondVariance="45"/>
      <size start="24" startVariance="4" end="6" endVariance="2"/>
      <rotation start="90" startVariance="10" end="180" endVariance="20"/>
      <startColor r="1" g="0.5" b="0.25" a="1"/>
      <startColorVariance r="0.1" g="0.2" b="0.3" a="0"/>
      <endColor r="0" g="0" b="1" a="0"/>
      <endColorVariance r="0" g="0" b="0" a="0.5"/>
    </particleEmitter>)";
    std::string error;
    auto c = ParticleConfig::parse(xml, &error);
    ASSERT_TRUE(c) << error;
    EXPECT_EQ(c->emitterType, ParticleConfig::EmitterType::Radial);
    EXPECT_EQ(c->maxParticles, 250);
    EXPECT_DOUBLE_EQ(c->duration, 1.5);
    EXPECT_EQ(c->blend, BlendMode::Add);
    EXPECT_EQ(c->textureName, "star_ps_tex");
    EXPECT_FLOAT_EQ(c->lifespan, 2);
    EXPECT_FLOAT_EQ(c->lifespanVariance, 0.5f);
    EXPECT_FLOAT_EQ(c->sourceVarianceX, 10);
    EXPECT_FLOAT_EQ(c->sourceVarianceY, 4);
    EXPECT_FLOAT_EQ(c->emitAngle, 270 * kDeg);
    EXPECT_FLOAT_EQ(c->emitAngleVariance, 15 * kDeg);
    EXPECT_FLOAT_EQ(c->speed, 120);
    EXPECT_FLOAT_EQ(c->speedVariance, 30);
    EXPECT_FLOAT_EQ(c->gravityX, 5);
    EXPECT_FLOAT_EQ(c->gravityY, 80);
    EXPECT_FLOAT_EQ(c->radialAcceleration, -3);
    EXPECT_FLOAT_EQ(c->radialAccelerationVariance, 1);
    EXPECT_FLOAT_EQ(c->tangentialAcceleration, 7);
    EXPECT_FLOAT_EQ(c->tangentialAccelerationVariance, 2);
    EXPECT_FLOAT_EQ(c->maxRadius, 90);
    EXPECT_FLOAT_EQ(c->maxRadiusVariance, 5);
    EXPECT_FLOAT_EQ(c->minRadius, 10);
    EXPECT_FLOAT_EQ(c->minRadiusVariance, 2);
    // A turning rate is an angle too, so it is converted, whereas the radii above it are plain
    // lengths.
    EXPECT_FLOAT_EQ(c->rotatePerSecond, 180 * kDeg);
    EXPECT_FLOAT_EQ(c->rotatePerSecondVariance, 45 * kDeg);
    EXPECT_FLOAT_EQ(c->startSize, 24);
    EXPECT_FLOAT_EQ(c->startSizeVariance, 4);
    EXPECT_FLOAT_EQ(c->endSize, 6);
    EXPECT_FLOAT_EQ(c->endSizeVariance, 2);
    EXPECT_FLOAT_EQ(c->startRotation, 90 * kDeg);
    EXPECT_FLOAT_EQ(c->startRotationVariance, 10 * kDeg);
    EXPECT_FLOAT_EQ(c->endRotation, 180 * kDeg);
    EXPECT_FLOAT_EQ(c->endRotationVariance, 20 * kDeg);
    EXPECT_EQ(c->startColor, (ParticleColor{1, 0.5f, 0.25f, 1}));
    EXPECT_EQ(c->startColorVariance, (ParticleColor{0.1f, 0.2f, 0.3f, 0}));
    EXPECT_EQ(c->endColor, (ParticleColor{0, 0, 1, 0}));
    EXPECT_EQ(c->endColorVariance, (ParticleColor{0, 0, 0, 0.5f}));
}

TEST(particles_ParticleConfig, broken_files_fail_or_fall_back_to_defaults) {
    std::string error;
    // The closing bracket is missing, so this fails as XML, before the root name matters.
    EXPECT_FALSE(ParticleConfig::parse("<particleEmitter", &error));
    EXPECT_NE(error.find("particle configuration"), std::string::npos) << error;
    EXPECT_FALSE(ParticleConfig::parse("<TextureAtlas/>", &error)) << "a different document";
    // Well-formed XML with another root is refused too, and the message has to name the element
    // that was expected.
    EXPECT_NE(error.find("particleEmitter"), std::string::npos) << error;

    // Numbers that are not numbers, not finite or out of range keep a usable value.
    auto c = ParticleConfig::parse(R"(<particleEmitter type="swirl" maxParticles="1e9" duration="-7" blend="glow">
        <lifespan value="0"/><speed value="fast"/><gravity x="inf" y="nan"/></particleEmitter>)");
    // The error pointer is left out here, and none of the bad values above makes the parse fail.
    ASSERT_TRUE(c);
    const ParticleConfig defaults;
    // An unknown type name falls back to Gravity, as an unknown blend name does to Normal.
    EXPECT_EQ(c->emitterType, ParticleConfig::EmitterType::Gravity);
    // Too large a count is cut to the limit, not reset to the default.
    EXPECT_EQ(c->maxParticles, ParticleConfig::kMaxParticlesLimit);
    // -7 becomes -1, the value that the particle system tests pass to start() for endless
    // emission.
    EXPECT_DOUBLE_EQ(c->duration, -1);
    EXPECT_EQ(c->blend, BlendMode::Normal);
    // The birth rate is maxParticles / lifespan, so a lifespan of 0 must not survive parsing.
    EXPECT_GT(c->lifespan, 0.0f);
    EXPECT_FLOAT_EQ(c->speed, defaults.speed);
    EXPECT_FLOAT_EQ(c->gravityX, 0);
    EXPECT_FLOAT_EQ(c->gravityY, 0);

    auto empty = ParticleConfig::parse("<particleEmitter/>");
    ASSERT_TRUE(empty);
    EXPECT_EQ(empty->maxParticles, defaults.maxParticles);
    EXPECT_EQ(empty->endColor, defaults.endColor);
}

TEST(particles_ParticleConfig, colour_from_rgb) {
    // Alpha comes from the second argument and not from the packed number; red is the top byte,
    // 0xFF giving 1.
    EXPECT_EQ(ParticleColor::fromRgb(0xFFFFFF, 0), (ParticleColor{1, 1, 1, 0}));
    EXPECT_EQ(ParticleColor::fromRgb(0xFF0000, 1), (ParticleColor{1, 0, 0, 1}));
}

}  // namespace
}  // namespace rt
