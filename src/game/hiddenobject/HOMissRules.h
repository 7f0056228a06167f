#pragma once

namespace game {

// The rules around the wanted items without display: when misses bring the penalty, what a
// scattered coin pays and how its flight and its "+$" text swing. Random draws are the
// caller's.
class HOMissRules {
public:
    static constexpr int kPenaltyMisses = 5;                       // misses in a row that bring the penalty
    static constexpr double kPenaltySeconds = 3;                   // how long the overlay covers the play area
    static constexpr float kCoinTargetX = 100, kCoinTargetY = 35;  // the money counter's middle
    static constexpr double kCoinFlightSeconds = 1;

    // A miss with `counter` misses in a row (this one included) shows the penalty, unless the
    // tutorial's dialogue box is up (the miss still counts and the next one shows it).
    static bool showsPenalty(int counter, bool dialogueShowing) {
        return counter >= kPenaltyMisses && !dialogueShowing;
    }
    // A coin's pay: ceil(0.2 x (modifier + tier)); the modifier already holds the decor tier.
    static int coinPay(int modifier, int tier);
    // The bend of a coin's flight: `draw` (1 or 2) picks 100 or -100, but a coin low on the
    // screen (y over 500) swings up and one high (y under 100) swings down.
    static float coinSwing(float y, int draw);
    // Where a "+$" text moves in its 0.8 s: 50 down when it starts above y 100, else 50 up.
    static float coinTextTargetY(float y) { return y < 100 ? y + 50 : y - 50; }
};

}  // namespace game
