/*
 * Shows the receipt after a market purchase, built from the goods' name and the count passed in
 * the window data. body reads the current stock and works backwards to the earlier amount, so the
 * goods must already be credited when the window opens. OK closes it.
 */
#include "game/windows/DecorScreen/WShopPurchaseSuccess.h"

#include "game/ButtonID.h"
#include "game/LanguageClass.h"
#include "game/base/Global.h"
#include "game/managers/WindowManager.h"
#include "game/utilities/WrapperClass.h"
#include "game/windows/DecorScreen/MarketRules.h"
#include "runtime/text/TextField.h"

#include <cstdint>

namespace game::windows::DecorScreen {

std::string WShopPurchaseSuccess::body(const std::string& goods, int count) {
    // This figure already includes the purchase: with 12 held now and 5 just bought, the receipt
    // says 7 before and 12 after.
    const int now = MarketRules::current(goods);
    const std::string your = LanguageClass::Loc("Your") + " " + LanguageClass::Loc(goods) + " ";
    // Widened to 64 bits so that the subtraction cannot overflow an int.
    return your + LanguageClass::Loc("was") + " " + std::to_string(static_cast<std::int64_t>(now) - count) + "\n" +
           LanguageClass::Loc("you_bought") + std::to_string(count) + "\n" + std::string(24, '_') + "\n" + your +
           LanguageClass::Loc("now") + " " + std::to_string(now);
}

void WShopPurchaseSuccess::show(const WindowData* data) {
    // Without data the goods are an empty name and the count is zero.
    const std::string goods = data ? data->getString("item") : std::string();
    const int count = data ? data->getInt("purchaseCount") : 0;
    WrapperClass::LogEvent("buy items in shop");
    auto* g = Global::find();
    if (!g || !g->windowManager) return;
    g->windowManager->showSmallWindow(LanguageClass::Loc(goods) + " " + LanguageClass::Loc("Bought"),
                                      body(goods, count), ButtonID::OK_BUTTON, "", false);
    // The lines are the body's own: the rule of underscores must not wrap.
    if (auto it = objectsDictionary.find("widgetNotifInfo"); it != objectsDictionary.end())
        if (auto* field = dynamic_cast<rt::TextField*>(it->second.get())) {
            // Auto scale shrinks a line too wide for the box instead of breaking it.
            field->setWordWrap(false);
            field->setAutoScale(true);
        }
}

void WShopPurchaseSuccess::handleButton(const std::string& id) {
    if (id != ButtonID::OK_BUTTON) return;
    if (auto* g = Global::find(); g && g->windowManager) g->windowManager->hideCurrentActiveWindow();
}

}  // namespace game::windows::DecorScreen
