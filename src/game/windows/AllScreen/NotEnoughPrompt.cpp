/*
 * Shows the prompt for a price that cannot be paid and handles its buttons. offersPurchase picks
 * between the No / Yes offer and the plain OK form, and the Currency passed in supplies the texts
 * and the shop, so nothing is kept between calls.
 */
#include "game/windows/AllScreen/NotEnoughPrompt.h"

#include "game/ButtonID.h"
#include "game/LanguageClass.h"
#include "game/TGlobalClass.h"
#include "game/base/Global.h"
#include "game/managers/WindowManager.h"

namespace game::windows::AllScreen {

namespace {

WindowManager* windows() {
    auto* g = Global::find();
    return g ? g->windowManager.get() : nullptr;
}

}  // namespace

bool NotEnoughPrompt::offersPurchase(const WindowData* data) {
    // Either switch alone is enough for the plain form. Null data counts as no objection to the
    // offer.
    return TGlobalClass::state().EnablePurchaseCoins && !(data && data->getBool("dontShowPurchase"));
}

void NotEnoughPrompt::show(const Currency& c, const WindowData* data) {
    WindowManager* wm = windows();
    if (!wm) return;
    if (offersPurchase(data))
        wm->showSmallWindow(LanguageClass::Loc(c.titleKey), LanguageClass::Loc(c.offerInfoKey), ButtonID::NO_BUTTON,
                            ButtonID::YES_BUTTON, false);
    else
        wm->showSmallWindow(LanguageClass::Loc(c.titleKey),
                            c.plainIsKey ? LanguageClass::Loc(c.plainInfo) : c.plainInfo, ButtonID::OK_BUTTON, "",
                            false);
}

void NotEnoughPrompt::handleButton(const Currency& c, const std::string& id) {
    WindowManager* wm = windows();
    if (!wm) return;
    if (id == ButtonID::YES_BUTTON) {
        // The shop opens once the prompt is gone, over whatever lay below it.
        const WindowClass& shop = c.shop();
        // The manager is looked up again when the callback runs, as it may be gone by then. The
        // shop is held by reference, so c.shop() must return a window that outlives the hiding.
        wm->hideCurrentActiveWindow(true, [&shop] {
            if (WindowManager* w = windows()) w->showWindow(shop);
        });
    } else if (id == ButtonID::NO_BUTTON || id == ButtonID::OK_BUTTON) {
        wm->hideCurrentActiveWindow();
    }
}

}  // namespace game::windows::AllScreen
