#pragma once

#include "game/managers/WindowStatics.h"

#include <string>
#include <string_view>

namespace game::windows::DecorScreen {

// Told instead of opening the stamp card once every card has been redeemed; OK closes it.
class WStampNotAvailable : public WindowStatics<WStampNotAvailable> {
public:
    static constexpr std::string_view qualifiedName = "windows.DecorScreen::WStampNotAvailable";

    static void show(const WindowData* data);
    static void handleButton(const std::string& id);
};

}  // namespace game::windows::DecorScreen
