/*
 * Sells one hint pack, chosen by type, through a yes/no window. show() stores a valid type in
 * shown, and buy() and the event log read the pack from it again, so the offer shown and the pack
 * sold come from the same entry. A successful Yes pays, stores, plays the sound, refreshes the
 * hint counts and closes; a failed one opens the not-enough-coins window.
 */
#include "game/windows/HiddenObjectScreen/WBuyHint.h"

#include "game/ButtonID.h"
#include "game/LanguageClass.h"
#include "game/TGlobalClass.h"
#include "game/TPlayerData.h"
#include "game/base/Global.h"
#include "game/base/SoundAsset.h"
#include "game/managers/WindowManager.h"
#include "game/utilities/WrapperClass.h"
#include "game/windows/AllScreen/WNotEnoughCoins.h"
#include "game/windows/HiddenObjectScreen/ResultWindowParts.h"

namespace game::windows::HiddenObjectScreen {

// Types count from 1 and the array from 0: type 3 reads entry 2, while 0 or 4 reads entry 0.
const WBuyHint::Pack& WBuyHint::pack(int t) { return PACKS[static_cast<std::size_t>(t >= 1 && t <= 3 ? t - 1 : 0)]; }

void WBuyHint::show(const WindowData* data) {
    shown.type = data ? data->getInt("type", 1) : 1;
    if (shown.type < 1 || shown.type > 3) shown.type = 1;
    WindowManager* wm = ResultWindowParts::windows();
    if (!wm) return;
    const Pack& p = pack(shown.type);
    const std::string body = LanguageClass::Loc(p.bodyKey) + "?\n\n" + LanguageClass::Loc("current_coins") +
                             std::to_string(TPlayerData::state().totalCoins) + " " + LanguageClass::Loc("coins_text") +
                             ".";
    wm->showSmallWindow(LanguageClass::Loc(p.titleKey), body, ButtonID::NO_BUTTON, ButtonID::YES_BUTTON, false);
}

bool WBuyHint::buy() {
    const Pack& p = pack(shown.type);
    auto& s = TPlayerData::state();
    // Tested before anything changes; a balance equal to the price is enough.
    if (s.totalCoins < p.price) return false;
    // Type 2, for example, adds 5 to the count at index 3 for 1200 coins.
    TGlobalClass::countAt(s.currentAmulet, p.amuletIndex) += p.count;
    TGlobalClass::setTotalCoins(p.price, "-");
    // Both values are saved, after both have changed, so the stored hints and coins match the
    // purchase.
    TPlayerData::saveVariable(&TPlayerData::State::currentAmulet);
    TPlayerData::saveVariable(&TPlayerData::State::totalCoins);
    return true;
}

void WBuyHint::handleButton(const std::string& id) {
    WindowManager* wm = ResultWindowParts::windows();
    if (!wm) return;
    if (id == ButtonID::NO_BUTTON) {
        wm->hideCurrentActiveWindow();
        return;
    }
    if (id != ButtonID::YES_BUTTON) return;
    if (!buy()) {
        // Returns without hiding this window, and no sound or event follows.
        wm->showWindow<AllScreen::WNotEnoughCoins>(WindowData{{"dontShowPurchase", true}});
        return;
    }
    if (auto* g = Global::find(); g && g->_soundAsset) g->_soundAsset->playSFX("decor_purchase");
    // The screen's hint buttons show the new counts.
    if (const auto& update = WrapperClass::hooks().hoUpdateHintTexts) update();
    wm->hideCurrentActiveWindow();
    WrapperClass::LogEvent(pack(shown.type).event);
}

}  // namespace game::windows::HiddenObjectScreen
