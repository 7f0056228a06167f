/*
 * Prices the six consumable offers, decides what their buttons say, and carries out a purchase on
 * the player's profile. Figures is a snapshot of the profile; button judges an offer from it, and
 * sellable reads that verdict back from the button's id. buy takes a fresh snapshot, gives the
 * goods and then takes the coins. offerOf turns a pressed button's id back into the offer number
 * that indexes the tables.
 */
#include "game/windows/DecorScreen/MarketRules.h"

#include "game/LanguageClass.h"
#include "game/TGlobalClass.h"
#include "game/TPlayerData.h"

#include <algorithm>
#include <climits>
#include <cstdint>

namespace game {

namespace {

// Clamps while the value is still 64 bits wide, since narrowing first would lose the overflow.
int saturated(std::int64_t v) { return static_cast<int>(std::clamp<std::int64_t>(v, INT_MIN, INT_MAX)); }

// The sum is made in 64 bits: a count of INT_MAX - 50 plus 100 stops at INT_MAX instead of
// overflowing.
void add(int& count, int n) { count = saturated(static_cast<std::int64_t>(count) + n); }

}  // namespace

// These tables and price share the offer number as index: offer 3 is "10 Magnifier", goods
// "Magnifier", picture "magnifier", 500 coins. A change of order must be made in all of them, and
// in the offer numbers used by locked, button and buy.
const std::array<std::string, MarketRules::kOffers> MarketRules::items{"Half Potion",  "Full Potion", "100 Materials",
                                                                       "10 Magnifier", "5 Binocular", "5 Magnet"};
const std::array<std::string, MarketRules::kOffers> MarketRules::itemName{"Energy",    "Energy",    "Materials",
                                                                          "Magnifier", "Binocular", "Magnet"};
const std::array<std::string, MarketRules::kOffers> MarketRules::textureIcon{"energy",    "full_potion", "materials",
                                                                             "magnifier", "binocular",   "magnet"};

MarketRules::Figures MarketRules::Figures::now() {
    const auto& p = TPlayerData::state();
    return Figures{p.totalCoins, p.energy, p.maxEnergy, p.playerLevel};
}

bool MarketRules::locked(int offer, int level) {
    return (offer == 4 && level < kBinocularLevel) || (offer == 5 && level < kMagnetLevel);
}

MarketRules::Button MarketRules::button(int offer, const Figures& f) {
    if (offer < 0 || offer >= kOffers) return {};
    const int cost = price[static_cast<std::size_t>(offer)];
    Button b{"shop" + std::to_string(offer), std::to_string(cost) + " " + LanguageClass::Loc("dollar"),
             std::string(GREEN)};
    // The caption is left alone, so the player still sees the price that is out of reach.
    if (f.coins < cost) {
        b.id = NOT_ENOUGH_COINS;
        b.texture = PURPLE;
    }
    if (offer <= 1 && energyFull(f.energy, f.maxEnergy)) {
        b.id = ENERGY_FULL;
        b.caption = LanguageClass::Loc("energy_full");
        b.texture = PURPLE;
    }
    // Comes last so that the level wins: offer 4 at level 5 with no coins reads as locked, not as
    // too expensive.
    if (locked(offer, f.level)) {
        b.id = LOCKED;
        b.caption = LanguageClass::Loc("locked");
        b.texture = PURPLE;
    }
    return b;
}

bool MarketRules::sellable(int offer, const Figures& f) {
    return offer >= 0 && offer < kOffers && button(offer, f).id == "shop" + std::to_string(offer);
}

int MarketRules::current(std::string_view goods) {
    auto& p = TPlayerData::state();
    if (goods == "Energy") return p.energy;
    // The three counts are summed in 64 bits, as each may itself be near the limit.
    if (goods == "Materials") return saturated(static_cast<std::int64_t>(p.totalLumber) + p.totalNail + p.totalBrick);
    if (goods == "Magnifier") return TGlobalClass::countAt(p.currentAmulet, kMagnifierHint);
    if (goods == "Binocular") return TGlobalClass::countAt(p.currentAmulet, kBinocularHint);
    if (goods == "Magnet") return TGlobalClass::countAt(p.currentAmulet, kMagnetHint);
    return 0;
}

std::optional<int> MarketRules::buy(int offer, const std::function<void(int)>& addEnergy) {
    // Checks the profile again at the moment of purchase, because the button was decided from
    // earlier figures.
    if (!sellable(offer, Figures::now())) return std::nullopt;
    auto& p = TPlayerData::state();
    auto fill = [&](int n) {
        if (addEnergy)
            addEnergy(n);
        else
            p.energy = saturated(std::min<std::int64_t>(p.maxEnergy, static_cast<std::int64_t>(p.energy) + n));
    };
    // Below the cap here, so the gap is positive.
    const int gap = saturated(static_cast<std::int64_t>(p.maxEnergy) - p.energy);
    int count = 0;
    switch (offer) {
        case 0: {
            // With a cap of 50 and energy at 40, the gap is 10 and half is 25: fill is asked for
            // 25, but the count reported is 10, what really fits. An odd cap rounds down, 51
            // giving 25.
            const int half = p.maxEnergy / 2;
            count = std::min(gap, half);
            fill(half);
            break;
        }
        case 1:
            count = gap;
            fill(p.maxEnergy);
            break;
        case 2:
            add(p.totalLumber, 100);
            add(p.totalNail, 100);
            add(p.totalBrick, 100);
            // Matches current, which reports the three materials as one sum.
            count = 300;
            break;
        case 3:
            add(TGlobalClass::countAt(p.currentAmulet, kMagnifierHint), 10);
            count = 10;
            break;
        case 4:
            add(TGlobalClass::countAt(p.currentAmulet, kBinocularHint), 5);
            count = 5;
            break;
        // Offer 5; sellable has already refused numbers outside 0 to 5.
        default:
            add(TGlobalClass::countAt(p.currentAmulet, kMagnetHint), 5);
            count = 5;
            break;
    }
    TGlobalClass::setTotalCoins(price[static_cast<std::size_t>(offer)], "-");
    return count;
}

int MarketRules::offerOf(std::string_view id) {
    // The digit after "shop".
    const auto at = id.find("shop");
    // A bare "shop" has no digit after it and ends here. One character is read, and "shop6" fails
    // the range test below.
    if (at == std::string_view::npos || at + 4 >= id.size()) return -1;
    const char d = id[at + 4];
    return d >= '0' && d < '0' + kOffers ? d - '0' : -1;
}

}  // namespace game
