/*
 * Lays the market's offers out on a grid and sells them. show takes one snapshot of the player's
 * figures, derives each button's id, caption and texture from it, and keeps them in shown for
 * stateJson. handleButton routes by that id: an offer's id opens the confirmation, the others open
 * the window that explains the refusal. buy carries out a purchase, and MarketRules decides again
 * at that moment whether it is still possible.
 */
#include "game/windows/DecorScreen/WShop.h"

#include "game/ButtonID.h"
#include "game/LanguageClass.h"
#include "game/TPlayerData.h"
#include "game/base/Global.h"
#include "game/base/Screens.h"
#include "game/base/SoundAsset.h"
#include "game/base/cButton.h"
#include "game/base/cImage.h"
#include "game/base/cTextField.h"
#include "game/managers/EnergyManager.h"
#include "game/managers/WindowManager.h"
#include "game/screens/DecorScreen.h"
#include "game/utilities/WrapperClass.h"
#include "game/windows/AllScreen/WNotEnoughCoins.h"
#include "game/windows/DecorScreen/WConfirmBuyShop.h"
#include "game/windows/DecorScreen/WEnergyFull.h"
#include "game/windows/DecorScreen/WLocked.h"
#include "game/windows/DecorScreen/WShopPurchaseSuccess.h"
#include "game/windows/LevelSelectScreen/WInventory.h"
#include "runtime/core/Json.h"
#include "runtime/core/Log.h"
#include "runtime/render/Texture.h"
#include "runtime/render/TextureAtlas.h"

#include <algorithm>

namespace game::windows::DecorScreen {

// The hint names used by the market rules must equal the inventory's, and a mismatch stops the
// build here.
static_assert(MarketRules::kMagnifierHint == LevelSelectScreen::WInventory::MAGNIFIER_HINT &&
              MarketRules::kBinocularHint == LevelSelectScreen::WInventory::BINOCULAR_HINT &&
              MarketRules::kMagnetHint == LevelSelectScreen::WInventory::MAGNET_HINT);

namespace {

// Column centres, 160 apart around 512.
constexpr float kColumnX[3] = {352, 512, 672};
constexpr float kLabelY[2] = {150, 338};
constexpr float kPictureY = 48;  // below the label
constexpr float kButtonY = 104;  // below the label
constexpr float kHeadingY = 300;
constexpr float kPictureSide = 62;

// Null when there is no Global or it has no window manager, so callers test one pointer.
WindowManager* manager() {
    Global* g = Global::find();
    return g ? g->windowManager.get() : nullptr;
}

// Null unless the decor screen is the current scene, since the market needs the room only for its
// atlas, energy and counters.
game::DecorScreen* room() {
    if (Screens::currentSceneID != ScreenId::DECORSCREEN_ID) return nullptr;
    return &Screens::getInstance().get<game::DecorScreen>();
}

// Offer 0's picture is the window atlas's; the others are the throne room's.
rt::TexturePtr picture(WindowManager& wm, int offer) {
    const std::string& name = WShop::textureIcon[static_cast<std::size_t>(offer)];
    rt::TexturePtr t;
    // A picture the room's atlas does not yield is looked up in the window atlas next, and the
    // result may still be null.
    if (offer != 0)
        if (game::DecorScreen* r = room(); r && r->imageAtlas) t = r->imageAtlas->getTexture(name);
    if (!t && wm.windowAtlas) t = wm.windowAtlas->getTexture(name);
    return t;
}

// Borrows a pooled field and centres it on x, y: the pivot is half the box, so size 22 gives a box
// 30.8 high with its pivot at 15.4. Pooled fields are reused, so everything the label relies on is
// set here.
std::shared_ptr<cTextField> text(WindowManager& wm, rt::Container& window, const std::string& s, float x, float y,
                                 float width, float size) {
    auto t = wm.textPool->borrowObject();
    window.addChild(t);
    t->setBoxSize(width, size * 1.4f);
    t->setFontName("brady");
    t->setFontSize(size);
    t->setWordWrap(false);
    t->setAutoScale(true);
    t->setPivot(width / 2, size * 0.7f);
    t->setText(s);
    t->setPosition(x, y);
    t->setTouchable(false);
    return t;
}

}  // namespace

// Reports the states stored when the market opened and does not work them out again, so it matches
// what the buttons were given.
rt::Json WShop::stateJson() {
    rt::Json offers = rt::Json::array();
    for (const auto& b : shown.buttons) {
        rt::Json o = rt::Json::object();
        o.set("id", b.id);
        o.set("caption", b.caption);
        o.set("texture", b.texture);
        offers.push(o);
    }
    rt::Json j = rt::Json::object();
    j.set("offers", offers);
    return j;
}

void WShop::show(const WindowData*) {
    WindowManager* wm = manager();
    if (!wm) return;
    wm->showBigWindow("Market", "", "", "", "", true);
    // The window's container exists only once showBigWindow has built it; without one there is
    // nothing to attach the offers to.
    if (!container) return;
    const std::string rule(14, '-');
    text(*wm, *container, rule + LanguageClass::Loc("hints") + rule, 512, kHeadingY, 420, 24);

    // Read once before the loop so that every offer is judged against the same figures.
    const MarketRules::Figures now = MarketRules::Figures::now();
    for (int n = 0; n < MarketRules::kOffers; ++n) {
        // Offers fill the grid row by row. Offer 4 lands in column 1, row 1: x 512, label at 338,
        // picture at 386, button at 442.
        const float x = kColumnX[n % 3];
        const float y = kLabelY[n / 3];
        text(*wm, *container, LanguageClass::Loc(items[static_cast<std::size_t>(n)]), x, y, 150, 22);

        auto image = wm->imagePool->borrowObject();
        container->addChild(image);
        if (auto t = picture(*wm, n)) {
            // Without a texture the borrowed image keeps the one it had, and is still measured and
            // placed below.
            image->setTexture(t);
            image->readjustSize();
        }
        image->setPivot(image->width() / 2, image->height() / 2);
        // The pictures come from two atlases at their own sizes: one size on the shelf.
        const float side = std::max(image->width(), image->height());
        // The longer side becomes 62 and the proportions stay: a 124 by 80 picture is scaled by
        // 0.5 to 62 by 40. An empty picture keeps scale 1 and avoids dividing by zero.
        image->setScale(side > 0 ? kPictureSide / side : 1.0f);
        image->setPosition(x, y + kPictureY);
        image->setTouchable(false);

        const MarketRules::Button state = MarketRules::button(n, now);
        shown.buttons[static_cast<std::size_t>(n)] = state;
        auto button = wm->blueButtonPool->borrowObject();
        container->addChild(button);
        if (wm->windowAtlas)
            if (auto t = wm->windowAtlas->getTexture(state.texture)) button->setTexture(t, true);
        // handleButton receives this id, so the choice between buying and explaining is fixed
        // here.
        button->idx = state.id;
        button->setText(state.caption);
        button->setPivot(button->mBackground->width() / 2, button->mBackground->height() / 2);
        button->setBaseScale(0.9f);
        button->setPosition(x, y + kButtonY);
    }
}

void WShop::handleButton(const std::string& id) {
    WindowManager* wm = manager();
    if (!wm) return;
    if (id == ButtonID::CLOSE_BUTTON) {
        wm->hideCurrentActiveWindow();
    } else if (const int n = MarketRules::offerOf(id); n >= 0) {
        // offerOf gives a negative number for an id that is not an offer, which lets the refusal
        // ids fall through to the tests below.
        wm->showWindow<WConfirmBuyShop>(WindowData{{"idx", n}});
    } else if (id == MarketRules::NOT_ENOUGH_COINS) {
        wm->showWindow<AllScreen::WNotEnoughCoins>();
    } else if (id == MarketRules::ENERGY_FULL) {
        wm->showWindow<WEnergyFull>();
    } else if (id == MarketRules::LOCKED) {
        wm->showWindow<WLocked>();
    }
}

void WShop::buy(int offer) {
    game::DecorScreen* r = room();
    // Energy goes to the room's own manager. Outside the room the callback is empty, and
    // MarketRules::buy has to cope with that.
    EnergyManager* widget = r ? r->energyManager().get() : nullptr;
    const std::optional<int> count =
        MarketRules::buy(offer, widget ? std::function<void(int)>([widget](int n) { widget->addEnergy(n); })
                                       : std::function<void(int)>());
    // An empty result means no sale: nothing is saved, no sound plays and the open windows stay as
    // they are.
    if (!count) {
        rt::Log::warning("WShop: offer " + std::to_string(offer) + " cannot be bought now");
        return;
    }
    // Saved before any sound or window, so the purchase is on record even if the steps below find
    // no manager.
    TPlayerData::save();
    if (auto* g = Global::find(); g && g->_soundAsset) g->_soundAsset->playSFX("decor_purchase");
    if (r) r->updateText();
    WrapperClass::LogEvent("buy items in shop");
    WindowManager* wm = manager();
    if (!wm) return;
    // Closes the confirmation and the market beneath it before the receipt opens; the other order
    // would close the receipt too.
    wm->hideAllWindow();
    wm->showWindow<WShopPurchaseSuccess>(
        WindowData{{"item", itemName[static_cast<std::size_t>(offer)]}, {"purchaseCount", *count}});
}

}  // namespace game::windows::DecorScreen
