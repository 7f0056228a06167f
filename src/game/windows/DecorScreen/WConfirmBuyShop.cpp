/*
 * Asks the player to confirm one market offer and passes a yes on to WShop::buy. show stores the
 * offer's index, body writes the question from it, and handleButton buys by the same stored index,
 * so the offer bought is the one described.
 */
#include "game/windows/DecorScreen/WConfirmBuyShop.h"

#include "game/ButtonID.h"
#include "game/LanguageClass.h"
#include "game/base/Global.h"
#include "game/managers/WindowManager.h"
#include "game/windows/DecorScreen/MarketRules.h"
#include "game/windows/DecorScreen/WShop.h"

namespace game::windows::DecorScreen {

// Empty for an index outside the offers, such as the -1 show stores when the data names none. The
// last line gives the goods' translated name and the amount held at this moment.
std::string WConfirmBuyShop::body(int offer) {
    if (offer < 0 || offer >= MarketRules::kOffers) return {};
    const std::string& goods = MarketRules::itemName[static_cast<std::size_t>(offer)];
    return LanguageClass::Loc("confirm_buy_info") + " " + goods + " " + LanguageClass::Loc("for") + " " +
           LanguageClass::Loc("dollar") + std::to_string(MarketRules::price[static_cast<std::size_t>(offer)]) +
           " ?\n\n" + LanguageClass::Loc("current") + " " + LanguageClass::Loc(goods) + " : " +
           std::to_string(MarketRules::current(goods));
}

void WConfirmBuyShop::show(const WindowData* data) {
    idx = data ? data->getInt("idx", -1) : -1;
    // Cleared at each opening; otherwise Yes would stay dead after the first purchase.
    shown = {};
    auto* g = Global::find();
    if (!g || !g->windowManager) return;
    g->windowManager->showSmallWindow(LanguageClass::Loc("confirm_buy"), body(idx), ButtonID::NO_BUTTON,
                                      ButtonID::YES_BUTTON, false);
}

void WConfirmBuyShop::handleButton(const std::string& id) {
    auto* g = Global::find();
    if (!g || !g->windowManager) return;
    if (id == ButtonID::NO_BUTTON) {
        g->windowManager->hideCurrentActiveWindow();
    } else if (id == ButtonID::YES_BUTTON && !shown.answered) {
        // Set before the call, so a press arriving during the purchase already finds it.
        shown.answered = true;
        WShop::buy(idx);
    }
}

}  // namespace game::windows::DecorScreen
