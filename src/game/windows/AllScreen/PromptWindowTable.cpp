/*
 * Gives PromptWindows a function that turns a prompt value into the class of the window to show,
 * so code that raises a prompt can name it without knowing the window's type. The function
 * captures nothing and holds no state.
 */
#include "game/windows/AllScreen/PromptWindowTable.h"

#include "game/managers/PromptWindows.h"
#include "game/managers/WindowClass.h"
#include "game/windows/AllScreen/WNotEnoughEnergy.h"
#include "game/windows/DecorScreen/WDailyBonus.h"
#include "game/windows/DecorScreen/WLevelUp.h"
#include "game/windows/DecorScreen/WSpinWheelNotReady.h"
#include "game/windows/HiddenObjectScreen/WBuyHint.h"

namespace game::windows {

void installPromptWindows() {
    PromptWindows::setLookup([](PromptWindows::Prompt prompt) -> const WindowClass* {
        using P = PromptWindows::Prompt;
        switch (prompt) {
            case P::LevelUp: return &WindowClass::of<DecorScreen::WLevelUp>();
            case P::SpinWheelNotReady: return &WindowClass::of<DecorScreen::WSpinWheelNotReady>();
            case P::NotEnoughEnergy: return &WindowClass::of<AllScreen::WNotEnoughEnergy>();
            case P::DailyBonus: return &WindowClass::of<DecorScreen::WDailyBonus>();
            case P::BuyHint: return &WindowClass::of<HiddenObjectScreen::WBuyHint>();
        }
        // Reached only by a value with no case above, so a prompt added to the enum without a line
        // here yields null.
        return nullptr;
    });
}

}  // namespace game::windows
