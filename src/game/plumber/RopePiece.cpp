/*
 * Deals or sets rope pieces by kind and step, and works out from those two which of the four sides
 * are open. Dealing, setting and turning all finish in setConnections, so the cached sides follow
 * the kind and step; code that writes either field directly has to call it too.
 */
#include "game/plumber/RopePiece.h"

#include "game/plumber/RopeRandom.h"

namespace game::plumber {

// Level 12 gives one = 2 and plus = 8. From level 50 on, crosses no longer come up and dead ends
// stay at 10 percent, since draws 91 to 100 are all that the first three shares leave.
RopeChances RopeChances::forLevel(int fireworkLevel) {
    RopeChances c;
    if (fireworkLevel >= 5) {
        c.one = fireworkLevel / 5;
        c.plus = 10 - c.one;
    }
    return c;
}

std::string_view RopePiece::colourName(Colour c) {
    switch (c) {
        case Colour::White: return "white";
        case Colour::Yellow: return "yellow";
        case Colour::Red: return "red";
        case Colour::Green: return "green";
        case Colour::Orange: return "orange";
    }
    return "white";
}

std::array<bool, 4> RopePiece::openingsAtStepZero(int type) {
    switch (type) {
        case TWO90: return {true, true, false, false};
        case TWO180: return {false, true, false, true};
        case THREE: return {true, true, false, true};
        case FOUR: return {true, true, true, true};
        case ONE: return {false, true, false, false};
        default: return {false, false, false, false};
    }
}

// Takes two draws, the kind first and then the step, so a scripted source must supply them in that
// order. With the default shares the bounds are 30, 60, 90 and 100, which leaves no draw for a
// dead end.
void RopePiece::reset(const RopeChances& chances, RopeRandom& random) {
    const int r = random.range(1, 100);
    const int boundL = chances.l;
    const int boundNormal = boundL + chances.normal;
    const int boundT = boundNormal + chances.t;
    const int boundPlus = boundT + chances.plus;
    if (r <= boundL)
        type = TWO90;
    else if (r <= boundNormal)
        type = TWO180;
    else if (r <= boundT)
        type = THREE;
    else if (r <= boundPlus)
        type = FOUR;
    else
        type = ONE;
    colour = Colour::White;
    burnt = false;
    rot = random.range(0, 3);
    active = true;
    toBeDestroyed = false;
    setConnections();
}

void RopePiece::set(int kind, int step) {
    type = kind;
    // Brings a negative step into 0..3 as well: -1 becomes 3.
    rot = ((step % 4) + 4) % 4;
    colour = Colour::White;
    burnt = false;
    active = true;
    toBeDestroyed = false;
    setConnections();
}

void RopePiece::turn() {
    rot = (rot + 1) % 4;
    setConnections();
}

// A corner opens up and left at step 0; at step 1 up reads entry 1 and right reads entry 0, so it
// opens up and right.
void RopePiece::setConnections() {
    const std::array<bool, 4> zero = openingsAtStepZero(type);
    // A clockwise quarter turn carries up to right, left to up, down to left, right to down:
    // side s at step k is side (s - k) at step 0, sides counted up, left, down, right.
    for (int s = 0; s < 4; ++s)
        connections[static_cast<std::size_t>(s)] = zero[static_cast<std::size_t>(((s + rot) % 4))];
}

std::string RopePiece::texture() const {
    // A kind outside the table borrows the straight piece's stem.
    const std::size_t k = type >= 0 && type < KINDS ? static_cast<std::size_t>(type) : 1;
    return std::string(tileName[k]) + "_" + std::string(colourName(colour));
}

}  // namespace game::plumber
