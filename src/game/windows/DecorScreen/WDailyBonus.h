#pragma once

#include "game/managers/WindowStatics.h"
#include "game/minigames/DailyBonus.h"

#include <memory>
#include <string>
#include <string_view>

namespace rt {
class Json;
}

namespace game {
class cButton;
}

namespace game::windows::DecorScreen {

// The mystery box, opened when its advertisement is granted: the player taps one of three
// boxes, all open, and the tapped one's prize is credited by the throne room when the window
// closes. Closed before a pick, it credits nothing.
class WDailyBonus : public WindowStatics<WDailyBonus> {
public:
    static constexpr std::string_view qualifiedName = "windows.DecorScreen::WDailyBonus";

    static inline std::unique_ptr<DailyBonus> spw;
    static inline std::shared_ptr<cButton> collectReward;

    static void show(const WindowData* data);
    static void handleButton(const std::string& id);
    static void kill();
    static void reset();
    static rt::Json stateJson();
};

}  // namespace game::windows::DecorScreen
