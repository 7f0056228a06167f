#pragma once

#include "game/windows/AllScreen/ConfirmLeave.h"

#include <string_view>

namespace game::windows::HiddenObjectScreen {

// Are you sure? before a play is left for the throne room (from the pause window).
class WConfirmToThrone : public AllScreen::ConfirmLeaveWindow<WConfirmToThrone> {
public:
    static constexpr std::string_view qualifiedName = "windows.HiddenObjectScreen::WConfirmToThrone";
    static constexpr std::string_view kInfoKey = "confirm_throne";
    static constexpr ScreenId kTarget = ScreenId::DECORSCREEN_ID;
};

}  // namespace game::windows::HiddenObjectScreen
