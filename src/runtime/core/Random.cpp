/*
 * Steps a 64-bit linear congruential state and scrambles its old value into 32 output bits.
 * Doubles and ranges are built from those draws, so one extra draw shifts all later results of the
 * same source.
 */
#include "runtime/core/Random.h"

#include <utility>

namespace rt {

void Random::reseed(std::uint64_t seed) {
    m_state = 0;
    // The increment must be odd for the state to run through its full period.
    m_inc = (seed << 1u) | 1u;
    nextU32();
    m_state += seed;
    nextU32();
}

std::uint32_t Random::nextU32() {
    std::uint64_t old = m_state;
    m_state = old * 6364136223846793005ULL + m_inc;
    auto xorshifted = static_cast<std::uint32_t>(((old >> 18u) ^ old) >> 27u);
    auto rot = static_cast<std::uint32_t>(old >> 59u);
    // When rot is 0 the mask makes the left shift 0, as shifting by 32 would be undefined.
    return (xorshifted >> rot) | (xorshifted << ((32u - rot) & 31u));
}

double Random::nextDouble() {
    // 53 random bits.
    std::uint64_t hi = nextU32() >> 5;  // 27 bits
    std::uint64_t lo = nextU32() >> 6;  // 26 bits
    return static_cast<double>((hi << 26) | lo) / 9007199254740992.0;
}

std::int32_t Random::range(std::int32_t min, std::int32_t max) {
    if (min > max) std::swap(min, max);
    const std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(max) - min) + 1;
    // Rejection sampling keeps the draw unbiased.
    const std::uint64_t limit = (0x100000000ULL / span) * span;
    std::uint64_t r;
    // For a span of 6 the limit is 4294967292, so the top four values are drawn again.
    do {
        r = nextU32();
    } while (span <= 0xFFFFFFFFULL && r >= limit);
    return static_cast<std::int32_t>(static_cast<std::int64_t>(min) + static_cast<std::int64_t>(r % span));
}

Random& Random::shared() {
    static Random r(1);
    return r;
}

}  // namespace rt
