#include "game/windows/AllScreen/WNotEnoughGems.h"

#include "game/ButtonID.h"
#include "game/LanguageClass.h"
#include "game/TGlobalClass.h"
#include "game/base/Global.h"
#include "game/managers/WindowManager.h"
#include "game/windows/AllScreen/WBuyGems.h"

namespace game::windows::AllScreen {

namespace {

WindowManager* windows() {
    auto* g = Global::find();
    return g ? g->windowManager.get() : nullptr;
}

}  // namespace

bool WNotEnoughGems::offersPurchase(const WindowData* data) {
    return TGlobalClass::state().EnablePurchaseCoins && !(data && data->getBool("dontShowPurchase"));
}

void WNotEnoughGems::show(const WindowData* data) {
    WindowManager* wm = windows();
    if (!wm) return;
    if (offersPurchase(data))
        wm->showSmallWindow(LanguageClass::Loc("Not Enough Gems"), LanguageClass::Loc("enable_gem_info"),
                            ButtonID::NO_BUTTON, ButtonID::YES_BUTTON, false);
    else
        wm->showSmallWindow(LanguageClass::Loc("Not Enough Gems"), "Complete exploration to achieve gems.",
                            ButtonID::OK_BUTTON, "", false);
}

void WNotEnoughGems::handleButton(const std::string& id) {
    WindowManager* wm = windows();
    if (!wm) return;
    if (id == ButtonID::YES_BUTTON) {
        // The shop opens once the prompt is gone, over whatever lay below it.
        wm->hideCurrentActiveWindow(true, [] {
            if (WindowManager* w = windows()) w->showWindow<WBuyGems>();
        });
    } else if (id == ButtonID::NO_BUTTON || id == ButtonID::OK_BUTTON) {
        wm->hideCurrentActiveWindow();
    }
}

}  // namespace game::windows::AllScreen
