#pragma once

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace game {

// What the market of consumables decides, apart from its windows: the six offers, how each
// price button reads when the market opens, the goods' current amounts and what a purchase
// gives and takes.
class MarketRules {
public:
    static constexpr int kOffers = 6;
    static constexpr std::array<int, kOffers> price{500, 1000, 4500, 500, 1000, 3000};
    // The offers' labels and goods, localisation keys whose English is the key itself.
    static const std::array<std::string, kOffers> items;
    static const std::array<std::string, kOffers> itemName;
    // Offer 0 draws from the window atlas, the others from the throne room's.
    static const std::array<std::string, kOffers> textureIcon;

    // The ids of the purple buttons, beside the green "shop<n>".
    static inline const std::string NOT_ENOUGH_COINS = "Not Enough Coins";
    static inline const std::string ENERGY_FULL = "Energy Full";
    static inline const std::string LOCKED = "Locked";
    static constexpr std::string_view GREEN = "green_button_small";
    static constexpr std::string_view PURPLE = "purple_button_small";

    // The player levels from which the binocular and the magnet offers are sold.
    static constexpr int kBinocularLevel = 10, kMagnetLevel = 20;
    // The hint counters in TPlayerData.currentAmulet.
    static constexpr int kMagnifierHint = 2, kBinocularHint = 3, kMagnetHint = 4;

    // The figures the buttons are decided from.
    struct Figures {
        int coins = 0, energy = 0, maxEnergy = 0, level = 1;
        // The player's, now.
        static Figures now();
    };
    struct Button {
        std::string id, caption, texture;
        bool operator==(const Button&) const = default;
    };
    // Offer n's price button; a later test overrides an earlier one: too few coins, a potion
    // at full energy, a hint offer below its level.
    static Button button(int offer, const Figures& f);

    // Energy at or above the cap is full (an edited save may hold more): no potion is sold.
    static bool energyFull(int energy, int maxEnergy) { return energy >= maxEnergy; }
    static bool locked(int offer, int level);
    // Whether offer n may be bought now (its button would be green).
    static bool sellable(int offer, const Figures& f);

    // The amount of goods the confirmation and the receipt call current: energy, the three
    // materials together, or the hint's count; 0 for a name the market does not sell.
    static int current(std::string_view goods);

    // Gives offer n's goods and takes its price; the count bought, or nothing (and no change)
    // when the offer is not sellable now. A potion's energy goes through addEnergy, which
    // fills energy up to the cap (the room's energy widget); without one, energy is set here.
    static std::optional<int> buy(int offer, const std::function<void(int)>& addEnergy = {});

    // The offer of a green button's id ("shop3" -> 3), -1 for any other id.
    static int offerOf(std::string_view id);
};

}  // namespace game
