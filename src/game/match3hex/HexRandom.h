#pragma once

namespace game::match3hex {

// The random source the honey board draws from; the screen passes the game's, tests a seeded one.
class HexRandom {
public:
    virtual ~HexRandom() = default;
    // Uniform integer in [min, max], both ends included.
    virtual int range(int min, int max) = 0;
    // Uniform in [0, 1), for angles and durations.
    virtual double unit() = 0;
};

}  // namespace game::match3hex
