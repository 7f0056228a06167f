#pragma once

#include "game/managers/WindowStatics.h"
#include "game/windows/DecorScreen/MarketRules.h"

#include <array>
#include <string>
#include <string_view>

namespace rt {
class Json;
}

namespace game::windows::DecorScreen {

// The market of consumables over the throne room: two potions, the materials and three hint
// packs for coins. A green price button asks for confirmation; a purple one explains why the
// offer cannot be bought (too few coins, energy full, locked). The buttons' states are decided
// once, when the market opens.
class WShop : public WindowStatics<WShop> {
public:
    static constexpr std::string_view qualifiedName = "windows.DecorScreen::WShop";

    static constexpr const auto& price = MarketRules::price;
    static inline const auto& items = MarketRules::items;
    static inline const auto& itemName = MarketRules::itemName;
    static inline const auto& textureIcon = MarketRules::textureIcon;

    struct Shown {
        std::array<MarketRules::Button, MarketRules::kOffers> buttons{};
        bool operator==(const Shown&) const = default;
    };
    static Shown shown;

    static void show(const WindowData* data);
    static void handleButton(const std::string& id);
    // Carries out the purchase of offer n (the confirmation's Yes): the goods, the coins, the
    // save, the room's counters, every window closed and the receipt opened.
    static void buy(int offer);
    // Per offer: id, caption, texture.
    static rt::Json stateJson();
};

inline WShop::Shown WShop::shown;

}  // namespace game::windows::DecorScreen
