/*
 * Sells the extras mode the player has chosen for coins and, once bought, moves on to the extras
 * page. show dresses the shared small window and colours Yes by what the player can pay, while the
 * purchase is decided again by ExtrasRules::buy when Yes is pressed. Both steps read the mode from
 * TGlobalClass, so it has to be set before the window opens and must not change until the answer.
 */
#include "game/windows/DecorScreen/WBuyExtras.h"

#include "game/ButtonID.h"
#include "game/LanguageClass.h"
#include "game/TGlobalClass.h"
#include "game/TPlayerData.h"
#include "game/base/Global.h"
#include "game/base/cButton.h"
#include "game/managers/WindowManager.h"
#include "game/windows/DecorScreen/ExtrasRules.h"
#include "game/windows/DecorScreen/WShowExtras.h"
#include "runtime/render/Texture.h"
#include "runtime/render/TextureAtlas.h"
#include "runtime/text/TextField.h"

namespace game::windows::DecorScreen {

void WBuyExtras::show(const WindowData*) {
    Global& g = Global::getInstance();
    if (!g.windowManager) return;
    g.windowManager->showSmallWindow(LanguageClass::Loc("BUY EXTRAS"), LanguageClass::Loc("buy_extras_info"),
                                     ButtonID::NO_BUTTON, ButtonID::YES_BUTTON, false);
    auto info = objectsDictionary.find("widgetNotifInfo");
    if (info != objectsDictionary.end() && info->second) {
        if (auto* t = dynamic_cast<rt::TextField*>(info->second.get())) {
            t->setBoxSize(360, t->height());
            // Half the new width of 360, so the text stays centred on its x.
            t->setPivot(180, t->pivotY());
        }
        info->second->setX(520);
    }
    const int price = ExtrasRules::coinPrice(TGlobalClass::state().HOGameMode);
    // Holding exactly the price is enough: at a price of 100, 100 coins give blue and 99 give red.
    const bool enough = TPlayerData::state().totalCoins >= price;
    auto yes = objectsDictionary.find("buttonRight");
    auto atlas = g.windowManager->windowAtlas;
    if (yes != objectsDictionary.end() && atlas)
        if (auto* b = dynamic_cast<cButton*>(yes->second.get()))
            if (auto tex = atlas->getTexture(enough ? "blue_button" : "red_button")) b->setTexture(tex);
}

void WBuyExtras::handleButton(const std::string& id) {
    Global& g = Global::getInstance();
    if (!g.windowManager) return;
    if (id == ButtonID::NO_BUTTON) {
        g.windowManager->hideCurrentActiveWindow();
    } else if (id == ButtonID::YES_BUTTON) {
        // A refused purchase leaves the window open and shows nothing new.
        if (!ExtrasRules::buy(TGlobalClass::state().HOGameMode)) return;
        g.windowManager->hideAllWindow();
        g.windowManager->showWindow<WShowExtras>(WindowData{{"page", 1}});
    }
}

void WBuyExtras::kill() {}

}  // namespace game::windows::DecorScreen
