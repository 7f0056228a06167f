#pragma once

#include <cstdint>

namespace rt {

// The game's seeded random source (PCG32): the same seed gives the same draws on every
// machine, so scripted plays and tests are exact. Every random draw of the game uses it.
class Random {
public:
    explicit Random(std::uint64_t seed = 1) { reseed(seed); }
    void reseed(std::uint64_t seed);
    std::uint32_t nextU32();
    // Uniform in [0, 1).
    double nextDouble();
    // Uniform integer in [min, max], both ends included; min > max swaps them.
    std::int32_t range(std::int32_t min, std::int32_t max);

    // The process-wide source (seeded from --seed).
    static Random& shared();

private:
    std::uint64_t m_state = 0;
    std::uint64_t m_inc = 0;
};

}  // namespace rt
