#pragma once

#include "game/windows/AllScreen/NotEnoughPrompt.h"

#include <string_view>

namespace game::windows::AllScreen {

// The prompt where a price in coins cannot be paid.
class WNotEnoughCoins : public NotEnoughWindow<WNotEnoughCoins> {
public:
    static constexpr std::string_view qualifiedName = "windows.AllScreen::WNotEnoughCoins";
    static const NotEnoughPrompt::Currency& currency();
};

}  // namespace game::windows::AllScreen
