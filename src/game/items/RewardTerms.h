#pragma once

#include <string_view>
#include <vector>

namespace game {

// The reward of an item collection: terms separated by ",", each a whole number and its kind
// ("100 Money", " 50 Exp", "75% Refill Energy", "30 Materials"). The first kind a term
// names decides (Money, then Exp, then Energy, then Materials); a term of no kind pays
// nothing and a term without a readable number pays 0 of its kind.
class RewardTerms {
public:
    enum class Kind { None, Money, Exp, Energy, Materials };
    struct Term {
        Kind kind = Kind::None;
        int amount = 0;         // coins, experience, percent of the energy cap, or each material
        bool readable = false;  // a kind and a whole number were found
        bool operator==(const Term&) const = default;
    };
    static Term read(std::string_view term);
    static std::vector<Term> readAll(std::string_view reward);
    // Pays the reward into the current profile: coins through TGlobalClass::setTotalCoins
    // (neither BANKER nor MONEY_EARNED counts them), experience and energy into the
    // accumulated amounts the room's pickups pay out (energy as a percent of maxEnergy, the
    // amount cut to a whole number), materials to each of bricks, lumber and nails. Saves nothing.
    static void pay(std::string_view reward);
};

}  // namespace game
