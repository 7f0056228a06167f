#pragma once

#include "game/managers/WindowStatics.h"

#include <string>
#include <string_view>

namespace rt {
class Json;
}

namespace game::windows::DecorScreen {

// Sells the units a build misses, opened above the build window with {lumber, nail, brick}:
// the missing materials in a centred row and a Buy button priced 15 coins a unit, red and
// leading to the not-enough-coins window when the coins fall short. Buy takes what is held,
// charges, and completes the build.
class WBuyMaterial : public WindowStatics<WBuyMaterial> {
public:
    static constexpr std::string_view qualifiedName = "windows.DecorScreen::WBuyMaterial";

    static inline int price = 0;

    static void show(const WindowData* data);
    static void handleButton(const std::string& id);
    static void kill();
    static void reset();
    static rt::Json stateJson();
};

}  // namespace game::windows::DecorScreen
