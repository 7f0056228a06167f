#include "game/windows/AllScreen/WNotEnoughCoins.h"

#include "game/ButtonID.h"
#include "game/LanguageClass.h"
#include "game/TGlobalClass.h"
#include "game/base/Global.h"
#include "game/managers/WindowManager.h"
#include "game/windows/AllScreen/WBuyCoins.h"

namespace game::windows::AllScreen {

namespace {

WindowManager* windows() {
    auto* g = Global::find();
    return g ? g->windowManager.get() : nullptr;
}

}  // namespace

bool WNotEnoughCoins::offersPurchase(const WindowData* data) {
    return TGlobalClass::state().EnablePurchaseCoins && !(data && data->getBool("dontShowPurchase"));
}

void WNotEnoughCoins::show(const WindowData* data) {
    WindowManager* wm = windows();
    if (!wm) return;
    if (offersPurchase(data))
        wm->showSmallWindow(LanguageClass::Loc("not_enough_coins"), LanguageClass::Loc("enable_coins_info"),
                            ButtonID::NO_BUTTON, ButtonID::YES_BUTTON, false);
    else
        wm->showSmallWindow(LanguageClass::Loc("not_enough_coins"), LanguageClass::Loc("not_enough_coin_info"),
                            ButtonID::OK_BUTTON, "", false);
}

void WNotEnoughCoins::handleButton(const std::string& id) {
    WindowManager* wm = windows();
    if (!wm) return;
    if (id == ButtonID::YES_BUTTON) {
        // The shop opens once the prompt is gone, over whatever lay below it.
        wm->hideCurrentActiveWindow(true, [] {
            if (WindowManager* w = windows()) w->showWindow<WBuyCoins>();
        });
    } else if (id == ButtonID::NO_BUTTON || id == ButtonID::OK_BUTTON) {
        wm->hideCurrentActiveWindow();
    }
}

}  // namespace game::windows::AllScreen
