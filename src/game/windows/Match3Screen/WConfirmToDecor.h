#pragma once

#include "game/windows/AllScreen/ConfirmLeave.h"

#include <string_view>

namespace game::windows::Match3Screen {

// Are you sure? before a puzzle play is abandoned for the throne room, from the pause window of any of the three puzzle
// screens: nothing of the play is paid.
class WConfirmToDecor : public AllScreen::ConfirmLeaveWindow<WConfirmToDecor> {
public:
    static constexpr std::string_view qualifiedName = "windows.Match3Screen::WConfirmToDecor";
    static constexpr std::string_view kInfoKey = "match3_quit_info";
    static constexpr ScreenId kTarget = ScreenId::DECORSCREEN_ID;
};

}  // namespace game::windows::Match3Screen
