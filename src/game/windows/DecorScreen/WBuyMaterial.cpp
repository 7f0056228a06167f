/*
 * Sells the missing lumber, nails and bricks of a pending build and then completes that build.
 * show takes the missing amounts from its data, but the category and option from WBuildDecor, and
 * turns them into a picture, a row of icons and a price on the Buy button. A press comes back
 * through handleButton, which has BlueprintRules make the purchase, saves, and hands over to
 * WBuildDecor::buildDecor. WBuildDecor's static fields must therefore still hold the selection
 * when Buy is pressed.
 */
#include "game/windows/DecorScreen/WBuyMaterial.h"

#include "game/ButtonID.h"
#include "game/DecorIDs.h"
#include "game/LanguageClass.h"
#include "game/TGlobalClass.h"
#include "game/TPlayerData.h"
#include "game/base/Global.h"
#include "game/base/Screens.h"
#include "game/base/SoundAsset.h"
#include "game/base/cButton.h"
#include "game/base/cImage.h"
#include "game/base/cTextField.h"
#include "game/managers/ShopManager.h"
#include "game/managers/TutorialManager.h"
#include "game/managers/WindowManager.h"
#include "game/screens/DecorScreen.h"
#include "game/utilities/WrapperClass.h"
#include "game/windows/AllScreen/WNotEnoughCoins.h"
#include "game/windows/DecorScreen/BlueprintRules.h"
#include "game/windows/DecorScreen/WBuildDecor.h"
#include "runtime/core/Json.h"
#include "runtime/render/Texture.h"
#include "runtime/render/TextureAtlas.h"

#include <vector>

namespace game::windows::DecorScreen {

namespace {

// One kind in the row and the units missing of it, kept for stateJson.
struct Entry {
    std::string material;
    int amount;
};

std::vector<Entry> s_row;
std::shared_ptr<rt::Container> s_rowView;
std::shared_ptr<cImage> s_preview;

// Falls back to the empty texture when the manager, the atlas or the name is missing, so callers
// can use the result without a null check.
rt::TexturePtr windowTexture(const char* name) {
    Global* g = Global::find();
    auto atlas = g && g->windowManager ? g->windowManager->windowAtlas : nullptr;
    rt::TexturePtr t = atlas ? atlas->getTexture(name) : nullptr;
    return t ? t : TGlobalClass::EMPTY_TEXTURE();
}

// Null when the window has no left button or the entry is not a cButton; callers check for it.
cButton* leftButton() {
    auto it = WBuyMaterial::objectsDictionary.find("buttonLeft");
    return it == WBuyMaterial::objectsDictionary.end() ? nullptr : dynamic_cast<cButton*>(it->second.get());
}

// Takes the picture and the row out of the window before letting go of them; the references alone
// would not detach them from their parent.
void dropOwn() {
    if (s_preview) s_preview->removeFromParent(true);
    if (s_rowView) s_rowView->removeFromParent(true);
    s_preview.reset();
    s_rowView.reset();
}

}  // namespace

void WBuyMaterial::show(const WindowData* data) {
    Global* g = Global::find();
    if (!g || !g->windowManager) return;
    WindowManager& wm = *g->windowManager;
    const int c = WBuildDecor::category;
    wm.showSmallWindow(DecorIDs::getDecorNameByID(c), LanguageClass::Loc("buy_material_info"), ButtonID::BUY_BUTTON, "",
                       true);
    if (!container) return;
    if (auto it = objectsDictionary.find("widgetNotifInfo"); it != objectsDictionary.end() && it->second)
        it->second->setY(280);
    // Guards the decor name table and the preview offsets, which are indexed by category. With an
    // unknown category the picture is left out, but the row and the price still appear.
    const bool known = c >= 0 && c < DecorIDs::TOTAL_CATEGORIES;

    // The shop's picture of the option, smaller than in the build window.
    auto& room = Screens::getInstance().get<game::DecorScreen>();
    // The picture already shown in the shop is preferred. Otherwise the room's atlas is asked for
    // the decor name, an underscore and the option, so option 2 gives a name ending in _2.
    rt::TexturePtr picture;
    if (auto shop = room.shopManager(); shop && shop->itemPreview) picture = shop->itemPreview->texture();
    if (!picture && known && room.imageAtlas)
        picture = room.imageAtlas->getTexture(DecorIDs::decorNames[static_cast<std::size_t>(c)] + "_" +
                                              std::to_string(WBuildDecor::option));
    if (picture && known) {
        s_preview = cImage::create(picture);
        s_preview->setName("preview");
        s_preview->setPivot(picture->width() / 2, picture->height() / 2);
        // Offset and scale come from the category, so each decor's picture is fitted around x 512,
        // y 220.
        s_preview->setPosition(512 + DecorIDs::previewOffsetX(c), 220 + DecorIDs::previewOffsetY(c));
        s_preview->setScale(0.7f * DecorIDs::previewScale(c));
        s_preview->setTouchable(false);
        container->addChild(s_preview);
    }

    // The missing materials in a row centred on x 512.
    const struct {
        const char* material;
        const char* icon;
    } kinds[] = {{"lumber", "lumber"}, {"nail", "nails"}, {"brick", "brick"}};
    s_row.clear();
    s_rowView = rt::Container::create();
    s_rowView->setName("materialRow");
    s_rowView->setPosition(512, 320);
    s_rowView->setTouchable(false);
    int units = 0;
    for (const auto& kind : kinds) {
        // Without data every amount is 0, which leaves the row empty and the price 0. A negative
        // amount counts as 0 too.
        const int amount = data ? std::max(0, data->getInt(kind.material)) : 0;
        if (amount <= 0) continue;
        // Spaced by the entries already in the row, not by kind, so a kind that is not missing
        // leaves no gap: nails and bricks alone stand at 0 and 115.
        const float x = 115.0f * static_cast<float>(s_row.size());
        s_row.push_back({kind.material, amount});
        units += amount;
        auto icon = cImage::create(windowTexture(kind.icon));
        icon->setName(std::string("icon_") + kind.material);
        icon->setPivot(icon->width() / 2, icon->height() / 2);
        icon->setPosition(x, 10);
        s_rowView->addChild(icon);
        auto text = cTextField::create(150, 50, std::to_string(amount), "brady", 25, 0xFF0000);
        text->setName(std::string("missing_") + kind.material);
        text->setPivot(75, 25);
        text->setPosition(x, 40);
        s_rowView->addChild(text);
    }
    // Measured in the row's own coordinates after its last child is added. The pivot goes to the
    // middle of the top edge, so the row centres on x 512 for any number of kinds: two equally
    // wide entries at 0 and 115 have their middle at 57.5.
    const rt::Rect b = s_rowView->getBounds(s_rowView.get());
    s_rowView->setPivot(b.x + b.width / 2, b.y);
    container->addChild(s_rowView);

    // With 2 lumber and 3 nails missing there are 5 units, which at 15 coins each cost 75.
    price = BlueprintRules::kUnitPrice * units;
    if (cButton* buy = leftButton()) {
        buy->setText(std::to_string(price) + " " + LanguageClass::Loc("dollar"));
        const bool short_ = TPlayerData::state().totalCoins < price;
        rt::TexturePtr t = windowTexture(short_ ? "red_button" : "blue_button");
        buy->setTexture(t, false);
        // The same texture serves the disabled state, so the button keeps its red or blue when
        // disabled.
        buy->setDisabledState(t);
        // The changed id is what sends the press to the not-enough-coins branch of handleButton
        // instead of the purchase.
        if (short_) buy->idx = ButtonID::NOT_ENOUGH_BUTTON;
    }
}

void WBuyMaterial::handleButton(const std::string& id) {
    Global* g = Global::find();
    if (!g || !g->windowManager) return;
    if (id == ButtonID::CLOSE_BUTTON) {
        if (g->tutorialManager) g->tutorialManager->triggerTutorial("tap_close_button");
        g->windowManager->hideCurrentActiveWindow();
    } else if (id == ButtonID::BUY_BUTTON) {
        // The whole needs of the build are passed, not the amounts in the row or the price on the
        // button, so the purchase does not rest on what was displayed.
        const BlueprintRules::Materials need{WBuildDecor::lumberNeeded, WBuildDecor::nailNeeded,
                                             WBuildDecor::brickNeeded};
        BlueprintRules::Materials taken;
        // The coins may have changed since the window opened: a short purchase changes nothing.
        if (!BlueprintRules::buyMissing(need, &taken)) {
            g->windowManager->showWindow<AllScreen::WNotEnoughCoins>();
            return;
        }
        if (g->_soundAsset) g->_soundAsset->playSFX("decor_purchase");
        // Saved before buildDecor, which closes the windows, this one included.
        TPlayerData::save();
        WBuildDecor::buildDecor();
        WrapperClass::LogEvent("buy missing materials");
    } else if (id == ButtonID::NOT_ENOUGH_BUTTON) {
        g->windowManager->showWindow<AllScreen::WNotEnoughCoins>();
    }
}

// The row's entries and the price stay until the next show or reset, so stateJson can still report
// them.
void WBuyMaterial::kill() { dropOwn(); }

// Lets go of the views without detaching them, unlike kill, and also clears the amounts and the
// price.
void WBuyMaterial::reset() {
    s_preview.reset();
    s_rowView.reset();
    s_row.clear();
    price = 0;
}

rt::Json WBuyMaterial::stateJson() {
    rt::Json j = rt::Json::object();
    j.set("open", container != nullptr);
    rt::Json row = rt::Json::array();
    for (const Entry& e : s_row) {
        rt::Json r = rt::Json::object();
        r.set("material", e.material);
        r.set("amount", e.amount);
        row.push(r);
    }
    j.set("row", row);
    j.set("price", price);
    cButton* buy = container ? leftButton() : nullptr;
    j.set("caption", buy ? buy->text() : std::string());
    j.set("buttonId", buy ? buy->idx : std::string());
    // The middle of the row on the stage, which shows whether the centring in show worked; 0
    // without a row.
    j.set("rowX", s_rowView ? s_rowView->stageBounds().x + s_rowView->stageBounds().width / 2 : 0.0);
    return j;
}

}  // namespace game::windows::DecorScreen
