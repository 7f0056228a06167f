#pragma once

#include "game/windows/AllScreen/NotEnoughPrompt.h"

#include <string_view>

namespace game::windows::AllScreen {

// The prompt where a price in gems cannot be paid.
class WNotEnoughGems : public NotEnoughWindow<WNotEnoughGems> {
public:
    static constexpr std::string_view qualifiedName = "windows.AllScreen::WNotEnoughGems";
    static const NotEnoughPrompt::Currency& currency();
};

}  // namespace game::windows::AllScreen
