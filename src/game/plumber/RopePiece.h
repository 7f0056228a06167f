#pragma once

#include <array>
#include <string>
#include <string_view>

namespace game::plumber {

class RopeRandom;

// The dealing shares of the kinds, in percent (the dead end takes what the four bounds leave).
struct RopeChances {
    int one = 0;
    int plus = 10;
    int l = 30;
    int normal = 30;
    int t = 30;
    // By fireworks level: dead ends from level 5 on, at the crosses' expense.
    static RopeChances forLevel(int fireworkLevel);
};

// One rope piece: its kind, its step in quarter turns clockwise, the sides it opens on, and the
// flags the board's search, burn and refill read. Colours are the last check's result.
struct RopePiece {
    static constexpr int TWO90 = 0, TWO180 = 1, THREE = 2, FOUR = 3, ONE = 4, CLOGGED = 5;
    static constexpr int KINDS = 6;
    static constexpr int UP = 0, LEFT = 1, DOWN = 2, RIGHT = 3;
    static constexpr std::array<std::string_view, KINDS> tileName{"two90", "two180", "three", "four", "one", "clogged"};
    // The letters of a laid board, by kind: corner, straight, T, cross, dead end, clogged.
    static constexpr std::string_view kLetters = "LSTXDC";

    enum class Colour { White, Yellow, Red, Green, Orange };
    static std::string_view colourName(Colour c);

    // The sides open at step 0 of a kind, indexed UP, LEFT, DOWN, RIGHT.
    static std::array<bool, 4> openingsAtStepZero(int type);

    // Deals a kind and a step: the draw 1..100 against the bounds, then the step 0..3.
    void reset(const RopeChances& chances, RopeRandom& random);
    // Takes a kind and step (a laid board, the tutorial board): in play, unmarked, white.
    void set(int type, int rot);
    // A quarter turn clockwise.
    void turn();
    void setConnections();
    // The picture's texture: the kind's stem, "_" and the colour.
    std::string texture() const;
    bool opens(int side) const { return connections[static_cast<std::size_t>(side)]; }

    int type = TWO180;
    int rot = 0;
    std::array<bool, 4> connections{false, true, false, true};
    bool active = true;
    bool toBeDestroyed = false;
    bool isEmpty = false;
    Colour colour = Colour::White;
    // The fire has reached it (the dark tint); cleared by a check or a new deal.
    bool burnt = false;
};

}  // namespace game::plumber
