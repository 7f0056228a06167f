#pragma once

#include "game/managers/WindowStatics.h"

#include <array>
#include <memory>
#include <string>
#include <string_view>

namespace rt {
class Container;
}

namespace game::windows::HiddenObjectScreen {

// Sells a pack of hints for coins when a hint count is zero. Data: type (int) 1 magnifiers,
// 2 binoculars, 3 magnets. Too few coins opens the not-enough-coins message over it.
class WBuyHint : public WindowStatics<WBuyHint> {
public:
    static constexpr std::string_view qualifiedName = "windows.HiddenObjectScreen::WBuyHint";

    struct Pack {
        const char* titleKey;
        const char* bodyKey;
        int count;        // hints in the pack
        int price;        // coins
        int amuletIndex;  // its count in TPlayerData.currentAmulet
        const char* event;
    };
    static constexpr std::array<Pack, 3> PACKS{{
        {"Buy Magnifiers", "buy_magnifier_info", 10, 600, 2, "buy hints in HO scene"},
        {"Buy Binoculars", "buy_binoculars_info", 5, 1200, 3, "buy hints2 in HO scene"},
        {"Buy Magnets", "buy_magnet_info", 5, 3600, 4, "buy hints3 in HO scene"},
    }};
    // The pack of the window's type (1..3); an unknown type sells magnifiers.
    static const Pack& pack(int type);
    // What one showing holds (reset with the window's class).
    struct Shown {
        int type = 1;
        bool operator==(const Shown&) const = default;
    };
    static Shown shown;

    static void show(const WindowData* data);
    static void handleButton(const std::string& id);
    static void kill() {}
    // The purchase of the window's pack: false (nothing changed) when the coins are short.
    static bool buy();
};

inline WBuyHint::Shown WBuyHint::shown;

}  // namespace game::windows::HiddenObjectScreen
