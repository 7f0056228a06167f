/*
 * Turns the numbers of a scattered coin into its pay and flight bend: modifier 7 with tier 2 pays
 * ceil(1.8) = 2.
 */
#include "game/hiddenobject/HOMissRules.h"

#include <cmath>

namespace game {

int HOMissRules::coinPay(int modifier, int tier) {
    return static_cast<int>(std::ceil(0.2 * (static_cast<double>(modifier) + static_cast<double>(tier))));
}

float HOMissRules::coinSwing(float y, int draw) {
    if (y > 500) return -100;
    if (y < 100) return 100;
    return draw == 1 ? 100.f : -100.f;
}

}  // namespace game
