#pragma once

#include "game/windows/AllScreen/ConfirmLeave.h"

#include <string_view>

namespace game::windows::HiddenObjectScreen {

// Are you sure? before a story play is left for the level map (from the pause window).
class WConfirmToMap : public AllScreen::ConfirmLeaveWindow<WConfirmToMap> {
public:
    static constexpr std::string_view qualifiedName = "windows.HiddenObjectScreen::WConfirmToMap";
    static constexpr std::string_view kInfoKey = "confirm_map";
    static constexpr ScreenId kTarget = ScreenId::LEVELSCREEN_ID;
};

}  // namespace game::windows::HiddenObjectScreen
