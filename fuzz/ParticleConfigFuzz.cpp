// The particle emitters' configurations: every number that comes out is finite, and the
// particle count stays within its limit.
#include "FuzzSupport.h"
#include "runtime/particles/ParticleConfig.h"

#include <cmath>

namespace {

// Taking double lets one check serve float and double fields: widening a float keeps NaN and
// infinity as they are.
void mustBeFinite(double v) {
    if (!std::isfinite(v)) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::quiet();
    std::string error;
    const auto c = rt::ParticleConfig::parse(fuzz::text(data, size), &error);
    // A refused configuration is a valid outcome, so it ends the run without a failure.
    if (!c) return 0;
    // Both ends are allowed: 0 and the limit itself pass, while -1 or limit + 1 aborts.
    if (c->maxParticles < 0 || c->maxParticles > rt::ParticleConfig::kMaxParticlesLimit) std::abort();
    // A braced list needs a single element type, hence the casts; duration is a double already.
    // The list is kept by hand, so a number added to the configuration is checked only once it is
    // named here too.
    for (double v : {c->duration,
                     double(c->sourceVarianceX),
                     double(c->sourceVarianceY),
                     double(c->lifespan),
                     double(c->lifespanVariance),
                     double(c->emitAngle),
                     double(c->emitAngleVariance),
                     double(c->speed),
                     double(c->speedVariance),
                     double(c->gravityX),
                     double(c->gravityY),
                     double(c->radialAcceleration),
                     double(c->radialAccelerationVariance),
                     double(c->tangentialAcceleration),
                     double(c->tangentialAccelerationVariance),
                     double(c->maxRadius),
                     double(c->maxRadiusVariance),
                     double(c->minRadius),
                     double(c->minRadiusVariance),
                     double(c->rotatePerSecond),
                     double(c->rotatePerSecondVariance),
                     double(c->startSize),
                     double(c->startSizeVariance),
                     double(c->endSize),
                     double(c->endSizeVariance),
                     double(c->startRotation),
                     double(c->startRotationVariance),
                     double(c->endRotation),
                     double(c->endRotationVariance)})
        mustBeFinite(v);
    return 0;
}
