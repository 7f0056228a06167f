#pragma once

#include "game/managers/WindowStatics.h"

#include <memory>
#include <string_view>

namespace rt {
class Container;
}

namespace game::windows::AllScreen {

// The prompt where a price in gems cannot be paid: it offers the gem packs while purchases are on (unless the opener
// asks for the plain form), else only says so.
class WNotEnoughGems : public WindowStatics<WNotEnoughGems> {
public:
    static constexpr std::string_view qualifiedName = "windows.AllScreen::WNotEnoughGems";

    static void show(const WindowData* data);
    static void handleButton(const std::string& id);

    // The offer form (No / Yes) for this data, else the plain form (OK).
    static bool offersPurchase(const WindowData* data);
};

}  // namespace game::windows::AllScreen
