/*
 * Asks for confirmation before an amulet is bought and carries the purchase through. show stores
 * the amulet id, and Yes starts a 1.25 second wait whose end charges the price and adds the
 * amulet. Two flags guard that wait: blockClick stops further presses in this window, and
 * WInventory::purchasePending stops a second purchase from the inventory. Both are cleared in
 * completePurchase, which also works when the window has already been closed.
 */
#include "game/windows/LevelSelectScreen/WConfirmBuyAmulet.h"

#include "game/ButtonID.h"
#include "game/LanguageClass.h"
#include "game/TGlobalClass.h"
#include "game/TPlayerData.h"
#include "game/base/Global.h"
#include "game/base/Screens.h"
#include "game/base/cTextField.h"
#include "game/managers/WindowManager.h"
#include "game/screens/LevelSelectScreen.h"
#include "game/windows/LevelSelectScreen/WInventory.h"
#include "runtime/tween/TweenEngine.h"

namespace game::windows::LevelSelectScreen {

namespace {
// The key of the purchase's wait; it is not the window's, so closing the window does not stop it.
const char kPurchaseKey = 0;
}  // namespace

void WConfirmBuyAmulet::show(const WindowData* data) {
    Global& g = Global::getInstance();
    if (!g.windowManager) return;
    // A missing id becomes -1, which has no slot; its price is 0 and completePurchase adds nothing
    // for it.
    idx = data ? data->getInt("itemID", -1) : -1;
    const std::string name = data ? data->getString("name") : std::string();
    const bool desktop = TGlobalClass::state().desktopVersion;
    const std::string text = LanguageClass::Loc("confirm_buy_info") + " " + name + " " + LanguageClass::Loc("for") +
                             " " +
                             TGlobalClass::replacetoIcon(std::to_string(WInventory::priceOf(idx)) + " " +
                                                         LanguageClass::Loc(desktop ? "dollar" : "gem") + " ?");
    g.windowManager->showSmallWindow(LanguageClass::Loc("confirm_buy"), text, ButtonID::NO_BUTTON, ButtonID::YES_BUTTON,
                                     false);
    auto it = objectsDictionary.find("widgetNotifInfo");
    if (it != objectsDictionary.end())
        if (auto* t = dynamic_cast<cTextField*>(it->second.get())) t->setFontName("bradyedit");
    blockClick = false;
}

void WConfirmBuyAmulet::handleButton(const std::string& id) {
    Global& g = Global::getInstance();
    if (blockClick || !g.windowManager) return;
    if (id == ButtonID::NO_BUTTON) {
        WInventory::updateText();
        g.windowManager->hideCurrentActiveWindow();
    } else if (id == ButtonID::YES_BUTTON) {
        // An earlier purchase may still be waiting after its own window was closed and this one
        // opened, and show has cleared blockClick by then.
        if (WInventory::purchasePending) return;
        blockClick = true;
        WInventory::purchasePending = true;
        const bool desktop = TGlobalClass::state().desktopVersion;
        TGlobalClass::tweenRewardText("- " + std::to_string(WInventory::priceOf(idx)) + (desktop ? " $" : " ~"), 635,
                                      350);
        // The id is copied because idx belongs to the window and may change during the wait if the
        // confirmation is opened for another amulet.
        const int item = idx;
        // Without a tween engine nothing could end the wait, so the purchase is completed at once.
        if (auto* tw = rt::TweenEngine::find())
            tw->delayedCall(
                1.25, [item] { completePurchase(item); }, &kPurchaseKey);
        else
            completePurchase(item);
    }
}

void WConfirmBuyAmulet::completePurchase(int id) {
    blockClick = false;
    WInventory::purchasePending = false;
    TPlayerData::State& p = TPlayerData::state();
    const bool desktop = TGlobalClass::state().desktopVersion;
    const int price = WInventory::priceOf(id);
    // A reference to the live balance, while the next line takes a copy, so comparing them after
    // the charge shows whether it was taken. With 20 gems and a price of 5, the balance becomes 15
    // and the amulet is added; if it stays at 20, it is not.
    int& balance = desktop ? p.totalCoins : p.totalGems;
    const int before = balance;
    if (desktop)
        TGlobalClass::setTotalCoins(price, "-");
    else
        TGlobalClass::setTotalGems(price, "-");
    // The amulet comes only with a charge that went through.
    const bool charged = price == 0 || balance != before;
    // The slot test keeps ids that the inventory does not sell from being added, even when their
    // price of 0 counts as charged.
    if (charged && WInventory::slotOf(id) >= 0) TGlobalClass::countAt(p.currentAmulet, id) += 1;
    TPlayerData::save();
    auto& map = Screens::getInstance().get<game::LevelSelectScreen>();
    // The map's counters are touched only once the map has been built.
    if (map.ready) map.updateText();
    WInventory::updateText();
    Global& g = Global::getInstance();
    if (g.windowManager && !g.windowManager->currentActiveWindow().empty()) g.windowManager->hideCurrentActiveWindow();
}

void WConfirmBuyAmulet::reset() {
    idx = -1;
    blockClick = false;
    // Stopping the wait here keeps a purchase from completing after the reset.
    if (auto* tw = rt::TweenEngine::find()) tw->killDelayedCallsTo(&kPurchaseKey);
}

}  // namespace game::windows::LevelSelectScreen
