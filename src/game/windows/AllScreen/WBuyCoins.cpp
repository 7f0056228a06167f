#include "game/windows/AllScreen/WBuyCoins.h"

#include "game/ButtonID.h"
#include "game/LanguageClass.h"
#include "game/TGlobalClass.h"
#include "game/TPlayerData.h"
#include "game/base/Global.h"
#include "game/managers/WindowManager.h"
#include "game/utilities/WrapperClass.h"
#include "game/windows/AllScreen/PackShelf.h"

namespace game::windows::AllScreen {

namespace {

WindowManager* windows() {
    auto* g = Global::find();
    return g ? g->windowManager.get() : nullptr;
}

}  // namespace

std::string WBuyCoins::productId(int index) {
    return index >= 0 && index < 6 ? "coins" + items[static_cast<std::size_t>(index)] : std::string();
}

void WBuyCoins::show(const WindowData*) {
    WindowManager* wm = windows();
    if (!wm) return;
    const std::string info = LanguageClass::Loc("coins_desc") + "\n" + LanguageClass::Loc("current_coins") +
                             TGlobalClass::addCommas(TPlayerData::state().totalCoins) + " " +
                             LanguageClass::Loc("coins_text");
    wm->showBigWindow(LanguageClass::Loc("coins_shop"), info, "", "", "", true);
    if (container) layOutPacks(*wm, *container, PackShelf{items, price, "shop_blue_button", "shop_"});
}

void WBuyCoins::handleButton(const std::string& id) {
    if (id == ButtonID::CLOSE_BUTTON) {
        if (WindowManager* wm = windows()) wm->hideCurrentActiveWindow();
        return;
    }
    if (const int i = packIndex(id); i >= 0) WrapperClass::PurchaseItem(productId(i));
}

}  // namespace game::windows::AllScreen
