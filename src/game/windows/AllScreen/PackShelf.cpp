/*
 * Builds the coin and gem shop windows and turns a press on a price button into a purchase
 * request. showShop opens the big window, refits its body text and lays out the six packs. Each
 * button carries its pack's index in its id; pressShop reads it back with packIndex, and
 * shopProduct makes the product id from it. Nothing is credited here: the billing events do that
 * later.
 */
#include "game/windows/AllScreen/PackShelf.h"

#include "game/ButtonID.h"
#include "game/LanguageClass.h"
#include "game/TGlobalClass.h"
#include "game/base/Global.h"
#include "game/base/cButton.h"
#include "game/base/cImage.h"
#include "game/base/cTextField.h"
#include "game/managers/WindowManager.h"
#include "game/utilities/WrapperClass.h"
#include "runtime/render/TextureAtlas.h"
#include "runtime/text/TextField.h"

#include <cstdio>
#include <string_view>

namespace game::windows::AllScreen {

namespace {

// Centres of the cards: the columns are 160 apart around 512, the rows 144 apart.
constexpr float kColumnX[3] = {352, 512, 672};
constexpr float kRowY[2] = {318, 462};
constexpr float kCardScale = 0.78f;
constexpr float kBodyTop = 140, kBodyHeight = 100;  // the upper cards begin at 250

rt::TexturePtr windowTexture(WindowManager& wm, const std::string& name) {
    return wm.windowAtlas ? wm.windowAtlas->getTexture(name) : nullptr;
}

void addImage(WindowManager& wm, rt::Container& window, const std::string& texture, float x, float y, float scale) {
    auto image = wm.imagePool->borrowObject();
    window.addChild(image);
    if (auto t = windowTexture(wm, texture)) {
        image->setTexture(t);
        image->readjustSize();
    }
    // Measured after readjustSize, so the pivot is the middle of the new texture and x, y place
    // the picture's centre.
    image->setPivot(image->width() / 2, image->height() / 2);
    image->setScale(scale);
    image->setPosition(x, y);
    image->setTouchable(false);
}

}  // namespace

void layOutPacks(WindowManager& wm, rt::Container& window, const PackShelf& shelf) {
    for (int i = 0; i < 6; ++i) {
        // The remainder gives the column and the quotient the row: pack 4 is column 1, row 1, at
        // (512, 462).
        const float x = kColumnX[i % 3];
        const float y = kRowY[i / 3];
        addImage(wm, window, shelf.card, x, y, kCardScale);
        addImage(wm, window, shelf.picturePrefix + std::to_string(i), x, y - 4, kCardScale);

        auto amount = wm.textPool->borrowObject();
        window.addChild(amount);
        amount->setBoxSize(140, 30);
        amount->setFontName("brady");
        amount->setFontSize(26);
        amount->setWordWrap(false);
        amount->setAutoScale(true);
        // Half of the 140 by 30 box, so the amount is centred over its card.
        amount->setPivot(70, 15);
        int n = 0;
        // "250" grows as 2, 25, 250. Nothing checks the characters, so the items must be plain
        // digits that fit an int.
        for (char ch : shelf.items[i]) n = n * 10 + (ch - '0');
        amount->setText(TGlobalClass::addCommas(n));
        amount->setPosition(x, y - 52);
        amount->setTouchable(false);

        auto button = wm.buttonPool->borrowObject();
        window.addChild(button);
        if (auto t = windowTexture(wm, "red_button")) button->setTexture(t, true);
        // packIndex reads the digit back, so the two must keep the same form.
        button->idx = "shop" + std::to_string(i);
        // Real money: the window font would draw the "$" as a coin.
        button->setFontName("bradyttf");
        button->setText(priceCaption(shelf.price[i]));
        button->setPivot(button->mBackground->width() / 2, button->mBackground->height() / 2);
        button->setBaseScale(0.7f);
        button->setPosition(x, y + 52);
    }
}

std::string priceCaption(double price) {
    char buf[32];
    // Rounds to two decimals, and cuts a caption that is too long for the buffer instead of
    // writing past it.
    std::snprintf(buf, sizeof buf, "$ %.2f", price);
    return buf;
}

int packIndex(const std::string& id) {
    // The digit after "shop".
    const auto at = id.find("shop");
    // A digit must follow the four letters: "shop3" has its digit at 4 and length 5, while a bare
    // "shop" ends there and gives -1.
    if (at == std::string::npos || at + 4 >= id.size()) return -1;
    const char d = id[at + 4];
    return d >= '0' && d <= '5' ? d - '0' : -1;
}

std::string shopProduct(const Shop& shop, int index) {
    // The amount doubles as the end of the product id: "coins" and "4000" give "coins4000", which
    // has to match the product table exactly or PurchaseItem refuses it.
    return index >= 0 && index < 6 ? shop.product + shop.shelf.items[static_cast<std::size_t>(index)] : std::string();
}

void showShop(const Shop& shop, const std::shared_ptr<rt::Container>& container) {
    auto* g = Global::find();
    WindowManager* wm = g ? g->windowManager.get() : nullptr;
    if (!wm) return;
    const std::string& k = shop.textKey;
    const std::string info = LanguageClass::Loc(k + "_desc") + "\n" + LanguageClass::Loc("current_" + k) +
                             TGlobalClass::addCommas(shop.owned) + " " + LanguageClass::Loc(k + "_text");
    // Must come first: the body text adjusted below is looked up in the window that is active
    // after this call.
    wm->showBigWindow(LanguageClass::Loc(k + "_shop"), info, "", "", "", true);
    // The two lines stay above the packs: smaller, shrunk further when a translation is longer.
    if (ObjectsDictionary* d = wm->currentActiveWindowDictionary())
        if (auto it = d->find("widgetNotifInfo"); it != d->end())
            if (auto* body = dynamic_cast<rt::TextField*>(it->second.get())) {
                body->setFontSize(24);
                body->setBoxSize(body->boxWidth(), kBodyHeight);
                body->setAutoScale(true);
                // With the pivot at the top, y is the box's upper edge: it runs from 140 to 240
                // and ends 10 above the upper cards.
                body->setPivot(body->pivotX(), 0);
                body->setY(kBodyTop);
            }
    if (container) layOutPacks(*wm, *container, shop.shelf);
}

void pressShop(const Shop& shop, const std::string& id) {
    if (id == ButtonID::CLOSE_BUTTON) {
        if (auto* g = Global::find(); g && g->windowManager) g->windowManager->hideCurrentActiveWindow();
        return;
    }
    // Ids that are not price buttons give -1 and are ignored. The window stays open while the
    // store answers.
    if (const int i = packIndex(id); i >= 0) WrapperClass::PurchaseItem(shopProduct(shop, i));
}

}  // namespace game::windows::AllScreen
