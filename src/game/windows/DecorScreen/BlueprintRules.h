#pragma once

namespace game {

// What building a blueprint decides, apart from its windows: what an option still misses of
// lumber, nails and bricks, what the missing units cost, what a build or a purchase of the
// missing units takes from the profile, and what a finished build gives.
class BlueprintRules {
public:
    struct Materials {
        int lumber = 0, nail = 0, brick = 0;
        int total() const { return lumber + nail + brick; }
        bool operator==(const Materials&) const = default;
    };
    // Coins for one missing unit of any material.
    static constexpr int kUnitPrice = 15;

    static Materials held();
    // Need minus held for each material, never below 0.
    static Materials missing(const Materials& need);
    static int price(const Materials& missing) { return kUnitPrice * missing.total(); }
    // Experience of a build: twice that of a purchase with coins.
    static int buildExperience(int playerLevel, int tier) { return 10 * playerLevel + 10 * playerLevel * tier; }

    // Takes the needs from the materials held; false and nothing taken when any falls short.
    static bool spendForBuild(const Materials& need);
    // Buys the missing units: takes what is held of each material up to its need and charges
    // the price. False and nothing changed when the coins fall short. *taken gets the units
    // taken from the stock. Saves nothing.
    static bool buyMissing(const Materials& need, Materials* taken = nullptr);
    // Puts option 1 to 3 of the category in the room and on show: the option's bit, the
    // shown option, the count of decor owned, the makeover achievement, the decor-owned quest
    // task and the experience (its tier counting this build). Returns the experience; saves
    // nothing.
    static int completeBuild(int category, int option);
};

}  // namespace game
