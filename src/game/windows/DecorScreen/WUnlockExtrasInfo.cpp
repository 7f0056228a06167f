/*
 * Tells the player how a locked mode can be opened, picking one of two small windows by the mode's
 * coin price. With a price it offers Back and Buy, and Buy leads on to WBuyExtras; without one it
 * names the story levels to complete and offers only OK.
 */
#include "game/windows/DecorScreen/WUnlockExtrasInfo.h"

#include "game/ButtonID.h"
#include "game/LanguageClass.h"
#include "game/TGlobalClass.h"
#include "game/base/Global.h"
#include "game/managers/WindowManager.h"
#include "game/windows/DecorScreen/ExtrasRules.h"
#include "game/windows/DecorScreen/WBuyExtras.h"

namespace game::windows::DecorScreen {

void WUnlockExtrasInfo::show(const WindowData* data) {
    Global& g = Global::getInstance();
    if (!g.windowManager) return;
    // The mode in the data wins; without data or without that key, the current HOGameMode is used.
    shown.gameMode =
        data ? data->getInt("gameMode", TGlobalClass::state().HOGameMode) : TGlobalClass::state().HOGameMode;
    const int price = ExtrasRules::coinPrice(shown.gameMode);
    // A price of zero or less means the mode is not for sale.
    if (price > 0)
        g.windowManager->showSmallWindow(LanguageClass::Loc("locked_uppercase"),
                                         "Unlock this mode with " + std::to_string(price) + " coins.",
                                         ButtonID::BACK_BUTTON, ButtonID::BUY_BUTTON, false);
    else
        g.windowManager->showSmallWindow(
            LanguageClass::Loc("locked_uppercase"),
            "Unlock this mode by completing " + std::to_string(ExtrasRules::storyLevel(shown.gameMode)) + " levels.",
            ButtonID::OK_BUTTON, "", false);
}

void WUnlockExtrasInfo::handleButton(const std::string& id) {
    Global& g = Global::getInstance();
    if (!g.windowManager) return;
    // No data goes along, so the mode is not handed over by this call.
    if (id == ButtonID::BUY_BUTTON)
        g.windowManager->showWindow<WBuyExtras>();
    else if (id == ButtonID::BACK_BUTTON || id == ButtonID::OK_BUTTON || id == ButtonID::CLOSE_BUTTON)
        g.windowManager->hideCurrentActiveWindow();
}

void WUnlockExtrasInfo::kill() {}

}  // namespace game::windows::DecorScreen
