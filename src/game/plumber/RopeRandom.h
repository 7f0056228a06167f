#pragma once

namespace game::plumber {

// The random source the fireworks board deals from; the screen passes the game's, tests a
// seeded or scripted one.
class RopeRandom {
public:
    virtual ~RopeRandom() = default;
    // Uniform integer in [min, max], both ends included.
    virtual int range(int min, int max) = 0;
};

}  // namespace game::plumber
