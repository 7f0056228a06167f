/*
 * Runs the decor shop panel: tabs choose a category, arrows choose an option, and one action
 * button buys, builds or puts the option to use. Every button press arrives in onPress with the
 * button's current id; it changes the page, category or option and refreshes the panel, or carries
 * out the action. checkItemDesc derives the action from the catalogue row and the player's masks,
 * and the id it sets decides what the next press does. Purchases change the shared player state,
 * save it and tell the surrounding hub through its callbacks. Closing is animated, and m_closing
 * holds off further presses meanwhile.
 */
#include "game/managers/ShopManager.h"

#include "game/Achievement.h"
#include "game/ButtonID.h"
#include "game/DecorIDs.h"
#include "game/LanguageClass.h"
#include "game/QuestID.h"
#include "game/TGlobalClass.h"
#include "game/TPlayerData.h"
#include "game/TutorialID.h"
#include "game/base/Global.h"
#include "game/base/SoundAsset.h"
#include "game/base/cButton.h"
#include "game/base/cImage.h"
#include "game/base/cQuad.h"
#include "game/base/cTextField.h"
#include "game/managers/QuestManager.h"
#include "game/managers/TutorialManager.h"
#include "game/managers/WindowClass.h"
#include "game/managers/WindowManager.h"
#include "game/utilities/WrapperClass.h"
#include "runtime/core/Log.h"
#include "runtime/display/Event.h"
#include "runtime/input/TouchEvent.h"
#include "runtime/render/TextureAtlas.h"
#include "runtime/tween/TweenEngine.h"
#include "runtime/xml/XmlDocument.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace game {

namespace {

// Horizontal centres of the tabs, as the buttons are pivoted on their middle.
constexpr float kTabX[ShopManager::TOTAL_DECOR_TAB_PER_PAGE] = {345, 545, 745};
constexpr std::uint32_t kWhite = 0xFFFFFF, kBlack = 0x000000;

// Grows a short list with zeros, so a category without an entry reads as nothing owned or
// unlocked. The category must already lie within the list's full length. Only the first call on a
// list can resize it, so a reference obtained here survives later calls on the same list.
int& slot(std::vector<int>& masks, int category) {
    if (masks.size() < static_cast<std::size_t>(DecorIDs::TOTAL_DECOR_ITEM))
        masks.resize(static_cast<std::size_t>(DecorIDs::TOTAL_DECOR_ITEM), 0);
    return masks[static_cast<std::size_t>(category)];
}

// Null when there is no Global or it has no tutorial manager; callers have to test it.
TutorialManager* tutorial() {
    Global* g = Global::find();
    return g ? g->tutorialManager.get() : nullptr;
}

void trigger(const std::string& action) {
    if (auto* t = tutorial()) t->triggerTutorial(action);
}

// With the pivot in the middle a position means the centre, and a negative scale mirrors the
// picture in place.
void centre(rt::DisplayObject& o, const rt::TexturePtr& t) {
    if (t) o.setPivot(t->width() / 2, t->height() / 2);
}

}  // namespace

std::shared_ptr<ShopManager> ShopManager::create(std::shared_ptr<rt::TextureAtlas> atlas, Hub hub) {
    std::shared_ptr<ShopManager> m(new ShopManager());
    // The atlas and the hub must be set before build, which reads both for pictures and for the
    // first option's texts.
    m->m_atlas = std::move(atlas);
    m->m_hub = std::move(hub);
    m->setName("shopManager");
    m->build();
    m->setVisible(false);
    return m;
}

// Children are added from back to front: the dim backdrop first, so the panel and its buttons lie
// above it and receive their own touches.
void ShopManager::build() {
    Global* g = Global::find();
    // Without a window manager the window pictures are null. The images are then created empty and
    // the buttons are left out.
    auto windowAtlas = g && g->windowManager ? g->windowManager->windowAtlas : nullptr;
    auto win = [&windowAtlas](const char* name) { return windowAtlas ? windowAtlas->getTexture(name) : nullptr; };
    auto hub = [this](const char* name) { return m_atlas ? m_atlas->getTexture(name) : nullptr; };

    touchBlocker = cQuad::create(1024, 600, kBlack);
    touchBlocker->setName("touchBlocker");
    touchBlocker->setAlpha(0.5f);
    addChild(touchBlocker);
    // A touch beginning on the dim backdrop closes the shop, except while a dialogue explains
    // it or the tutorial holds it open.
    m_links.push_back(touchBlocker->on<rt::TouchEvent>(rt::EventType::Touch, [this](rt::TouchEvent& e) {
        // Only the start of a touch counts; moves and releases over the backdrop are ignored.
        if (!e.getTouch(touchBlocker.get(), rt::TouchPhase::Began)) return;
        TutorialManager* t = tutorial();
        if ((t && t->textBox && t->textBox->visible()) || touchQuadDisable) return;
        closeShop();
    }));

    itemDescBG = cImage::create(win("widget_BG"));
    itemDescBG->setName("itemDescBG");
    itemDescBG->setPosition(225, 70);
    addChild(itemDescBG);

    itemTitle = cTextField::create(300, 50, "", "brady", 33, kWhite);
    itemTitle->setName("itemTitle");
    itemTitle->setPosition(375, 150);
    itemTitle->setTouchable(false);
    addChild(itemTitle);

    // Both previews start without a picture; setItemPreview fills them at the end of build and at
    // each change of selection.
    itemPreview = cImage::create(nullptr);
    itemPreview->setName("itemPreview");
    itemPreview->setTouchable(false);
    addChild(itemPreview);
    itemPreviewPair = cImage::create(nullptr);
    itemPreviewPair->setName("itemPreviewPair");
    itemPreviewPair->setTouchable(false);
    itemPreviewPair->setVisible(false);
    addChild(itemPreviewPair);

    itemDesc = cTextField::create(500, 100, "", "brady", 25, kWhite);
    itemDesc->setName("itemDesc");
    itemDesc->setPosition(295, 195);
    itemDesc->setHAlign(rt::HAlign::Left);
    itemDesc->setVAlign(rt::VAlign::Top);
    itemDesc->setTouchable(false);
    addChild(itemDesc);

    coinIcon = cImage::create(hub("coins"));
    coinIcon->setName("coinIcon");
    coinIcon->setPosition(335, 470);
    coinIcon->setTouchable(false);
    addChild(coinIcon);

    priceTxt = cTextField::create(100, 50, "", "brady", 30, kWhite);
    priceTxt->setName("priceTxt");
    priceTxt->setPosition(370, 455);
    priceTxt->setTouchable(false);
    addChild(priceTxt);

    // Returns null when the picture is absent, which is why the button pointers are tested before
    // use throughout the class.
    auto button = [this](const rt::TexturePtr& tex, const std::string& name, const std::string& id, float x, float y,
                         const std::string& caption = "", float size = 25) -> std::shared_ptr<cButton> {
        if (!tex) {
            rt::Log::warning("ShopManager: no picture for " + name);
            return nullptr;
        }
        auto b = cButton::create(tex, caption, "brady", size, kWhite);
        b->setName(name);
        b->idx = id;
        centre(*b, tex);
        b->setPosition(x, y);
        addChild(b);
        // A shared pointer captured by the button's own listener would keep the button alive for
        // good.
        std::weak_ptr<cButton> weak = b;
        m_links.push_back(b->addEventListener(rt::EventType::Triggered, [this, weak](rt::Event&) {
            // The id is read at the time of the press, so setAction and setTabs give a button a
            // new meaning just by changing idx.
            if (auto self = weak.lock()) onPress(self->idx);
        }));
        return b;
    };
    buyBtn = button(win("blue_button"), "buyBtn", ButtonID::BUY_BUTTON, 560, 465, ButtonID::BUY_BUTTON);
    m_actionTexture = "blue_button";
    closeBtn = button(win("close_button"), "closeBtn", ButtonID::CLOSE_BUTTON, 770, 165);
    for (int i = 0; i < TOTAL_DECOR_TAB_PER_PAGE; ++i) {
        auto& tab = tabsAr[static_cast<std::size_t>(i)];
        // The index serves as a first id; setTabs below replaces it with the category number.
        tab = button(win("button"), "tabsAr_" + std::to_string(i), std::to_string(i), kTabX[i], 60, "", 30);
        if (tab) tab->setBaseScale(0.95f);
    }
    prevTabs = button(win("arrow"), "prevTabs", ButtonID::PREV_ARROW, 200, 60);
    nextTabs = button(win("arrow"), "nextTabs", ButtonID::NEXT_ARROW, 890, 60);
    prevPreview = button(win("arrow"), "prevPreview", ButtonID::PREV_PREVIEW, 310, 315);
    nextPreview = button(win("arrow"), "nextPreview", ButtonID::NEXT_PREVIEW, 765, 315);
    // The arrow picture is shared by both directions, so the two "next" buttons are mirrored.
    for (auto* b : {&nextTabs, &nextPreview})
        if (*b) (*b)->setBaseScaleX(-1);

    blueprintIcon = cImage::create(hub("blueprint"));
    blueprintIcon->setName("blueprintIcon");
    blueprintIcon->setPosition(675, 430);
    blueprintIcon->setTouchable(false);
    blueprintIcon->setVisible(false);
    addChild(blueprintIcon);

    // These four need the buttons and images made above. checkItemDesc is not run here, as it also
    // reads and saves the player's data.
    setTabs();
    setPageArrows();
    setOptionArrows();
    setItemPreview();
    // The first option's texts, as the first opening shows them.
    if (m_hub.catalogue)
        if (auto row = DecorIDs::readRow(*m_hub.catalogue, currentDecorItem, currentPreviewItem)) {
            itemTitle->setText(row->title);
            itemDesc->setText(row->text);
            priceTxt->setText(std::to_string(row->price));
        }
}

void ShopManager::logBadRow(const std::string& why) {
    // insert reports whether the reason is new, so browsing back to the same broken row does not
    // log it again.
    if (m_logged.insert(why).second) rt::Log::warning("ShopManager: the decor catalogue cannot sell this: " + why);
}

// Caption, picture and id change together, because the id is what onPress acts on. The texture
// name is remembered even when the atlas does not hold it, and stateJson reports that name.
void ShopManager::setAction(const std::string& caption, const std::string& id, const char* texture) {
    if (!buyBtn) return;
    Global* g = Global::find();
    auto windowAtlas = g && g->windowManager ? g->windowManager->windowAtlas : nullptr;
    if (auto tex = windowAtlas ? windowAtlas->getTexture(texture) : nullptr) buyBtn->setTexture(tex, false);
    m_actionTexture = texture;
    buyBtn->setText(caption);
    buyBtn->idx = id;
}

// Works out what the selected option offers and shows it. The outcomes are a broken row, a locked
// option, or an unlocked one whose action depends on ownership, blueprint and coins. Besides the
// display it also records a newly met requirement in the player's data.
void ShopManager::checkItemDesc() {
    blueprintIcon->setVisible(false);
    const int c = currentDecorItem, o = currentPreviewItem;
    std::string why = "no catalogue";
    std::optional<DecorIDs::Row> row =
        m_hub.catalogue ? DecorIDs::readRow(*m_hub.catalogue, c, o, &why) : std::optional<DecorIDs::Row>{};
    // onPress refuses the buying, building and using actions while this is false.
    m_rowValid = row.has_value();
    if (!row) {
        // Nothing can be sold from a broken row: shown locked, without an action or a price.
        logBadRow(why);
        itemTitle->setText(DecorIDs::getDecorNameByID(c) + " " + std::to_string(o));
        itemDesc->setText("");
        priceTxt->setVisible(false);
        coinIcon->setVisible(false);
        itemPreview->setColor(kBlack);
        itemPreviewPair->setColor(kBlack);
        if (buyBtn) buyBtn->setVisible(false);
        return;
    }
    itemDesc->setText(row->text);
    priceTxt->setText(std::to_string(row->price));

    auto& p = TPlayerData::state();
    const int bit = DecorIDs::optionBit(o);
    // A reference into the player's data, so setting the bit below changes the saved mask itself.
    int& unlocked = slot(p.decorItemUnlocked, c);
    // Once the bit is recorded the option stays unlocked, even if the requirement is no longer met
    // later.
    if ((unlocked & bit) || DecorIDs::metRequirement(c, o)) {
        unlocked |= bit;
        TPlayerData::saveVariable("decorItemUnlocked");
        if (row->effect != "None") priceTxt->setText(priceTxt->text() + "\n" + "Effect: " + row->effect);
        priceTxt->setVisible(true);
        coinIcon->setVisible(true);
        const bool owned = (slot(p.decorItemBought, c) & bit) != 0;
        const bool coins = DecorIDs::toPurchase(c);
        const bool affordable = p.totalCoins >= row->price;
        // The order of these cases matters. Ownership comes first so that nothing owned is offered
        // again, and a blueprint comes before the coin test because it is already paid for: it can
        // be built even with too few coins.
        if (owned) {
            priceTxt->setVisible(false);
            coinIcon->setVisible(false);
            // The level stores the option number less one: option 3 is in use when the level is 2.
            if (slot(p.decorItemLevel, c) == o - 1) {
                setAction(coins ? std::string("In Use") : LanguageClass::Loc("In Use"), "In Use", "red_button");
            } else {
                setAction(ButtonID::USE_BUTTON, ButtonID::USE_BUTTON, "blue_button");
            }
        } else if (!coins && (slot(p.decorItemBlueprintBought, c) & bit)) {
            setAction(ButtonID::BUILD_BUTTON, ButtonID::BUILD_BUTTON, "blue_button");
            blueprintIcon->setVisible(true);
        } else if (!affordable) {
            setAction(ButtonID::NOT_ENOUGH_BUTTON, ButtonID::NOT_ENOUGH_BUTTON, "red_button");
        } else if (coins) {
            setAction(ButtonID::BUY_BUTTON, ButtonID::BUY_BUTTON, "blue_button");
        } else {
            // Reached only for an affordable option that is not bought with coins directly: the
            // blueprint is sold first, and building follows as a separate step.
            setAction(ButtonID::BUY_BLUEPRINT_BUTTON, ButtonID::BUY_BLUEPRINT_BUTTON, "blue_button");
        }
        // Takes back the black tint that a locked or broken option leaves on the pictures.
        itemPreview->setColor(kWhite);
        itemPreviewPair->setColor(kWhite);
        if (buyBtn) buyBtn->setVisible(true);
    } else {
        std::string text = LanguageClass::Loc("requirement") + " " + row->requirements;
        // Progress is added only when the requirement speaks of decor items: with 4 bought and 10
        // needed the text ends in "(Current: 4 / 10)".
        if (row->requirements.find("decor items") != std::string::npos)
            text += "\n (Current: " + std::to_string(p.decorItemBoughtTotal) + " / " +
                    std::to_string(DecorIDs::getRequirement(c)) + ")";
        itemDesc->setText(text);
        // A locked option tells no price.
        priceTxt->setVisible(false);
        coinIcon->setVisible(false);
        // A black tint reduces the picture to a silhouette until the option is unlocked.
        itemPreview->setColor(kBlack);
        itemPreviewPair->setColor(kBlack);
        if (buyBtn) buyBtn->setVisible(false);
    }
    itemTitle->setText(row->title);
}

void ShopManager::setTabs() {
    Global* g = Global::find();
    auto windowAtlas = g && g->windowManager ? g->windowManager->windowAtlas : nullptr;
    for (int i = 0; i < TOTAL_DECOR_TAB_PER_PAGE; ++i) {
        auto& tab = tabsAr[static_cast<std::size_t>(i)];
        if (!tab) continue;
        // Categories run on across the pages: with three tabs a page, tab 1 of page 2 is category
        // 2 * 3 + 1 = 7, both counted from 0.
        const int category = currentPage * TOTAL_DECOR_TAB_PER_PAGE + i;
        tab->setText(DecorIDs::getDecorNameByID(category));
        // The category number becomes the id that onPress parses back.
        tab->idx = std::to_string(category);
        const char* texture = category == currentDecorItem ? "blue_button" : "button";
        if (auto tex = windowAtlas ? windowAtlas->getTexture(texture) : nullptr) tab->setTexture(tex, false);
        tab->setName("tabsAr_" + std::to_string(i));
    }
}

void ShopManager::setPageArrows() {
    // Pages count from 0, so the first page has no way back and page TOTAL_PAGE - 1 no way
    // forward.
    if (prevTabs) prevTabs->setVisible(currentPage > 0);
    if (nextTabs) nextTabs->setVisible(currentPage < TOTAL_PAGE - 1);
}

void ShopManager::setOptionArrows() {
    // Options count from 1, unlike pages and categories.
    if (prevPreview) prevPreview->setVisible(currentPreviewItem > 1);
    if (nextPreview) nextPreview->setVisible(currentPreviewItem < DecorIDs::OPTIONS);
}

// Shows the picture named after the category and option, such as stem_2 for option 2, at the
// category's own position and scale. A picture the atlas does not hold is logged and leaves the
// preview empty.
void ShopManager::setItemPreview() {
    const int c = currentDecorItem;
    if (c < 0 || c >= DecorIDs::TOTAL_CATEGORIES) return;
    const std::string& stem = DecorIDs::decorNames[static_cast<std::size_t>(c)];
    const std::string name = stem + "_" + std::to_string(currentPreviewItem);
    auto tex = m_atlas ? m_atlas->getTexture(name) : nullptr;
    if (!tex) rt::Log::warning("ShopManager: the picture \"" + name + "\" is not in the hub's atlas");
    const float scale = DecorIDs::getDecorScaleX(c);
    for (auto* img : {itemPreview.get(), itemPreviewPair.get()}) {
        img->setTexture(tex);
        // The options' pictures may differ in size, so the image is fitted anew after each change
        // of texture.
        img->readjustSize();
        img->setName(img == itemPreview.get() ? "itemPreview" : "itemPreviewPair");
    }
    itemPreview->setPosition(DecorIDs::getX(c), DecorIDs::getY(c));
    itemPreview->setScale(scale);
    // Hidden first, so a category without a pair does not keep the second picture of the one
    // before.
    itemPreviewPair->setVisible(false);
    if (DecorIDs::hasPairShopItem(stem)) {
        itemPreviewPair->setPosition(DecorIDs::getSecondPairX(stem), DecorIDs::getY(c));
        // The second half of a pair is the same picture mirrored.
        itemPreviewPair->setScaleX(-scale);
        itemPreviewPair->setScaleY(scale);
        itemPreviewPair->setVisible(true);
    }
}

// Redraws the whole panel from the current page, category and option without changing them, so
// these must be set beforehand.
void ShopManager::showItemFromBuild() {
    setItemPreview();
    setTabs();
    setPageArrows();
    setOptionArrows();
    checkItemDesc();
}

// ---------------------------------------------------------------------------------------
// Presses

void ShopManager::onPress(const std::string& id) {
    // A press during the closing animation or on a hidden shop is dropped, so nothing can be
    // bought twice while the panel shrinks.
    if (m_closing || !visible()) return;
    // While a tutorial runs it may limit which buttons respond, so it is asked before anything
    // changes.
    if (auto* t = tutorial(); t && !t->canClickThisButton(id)) return;
    // A tab's id is its category in one or two digits; the limit on length also keeps atoi far
    // from overflow.
    const bool tab = !id.empty() && id.size() <= 2 &&
                     std::all_of(id.begin(), id.end(), [](char ch) { return ch >= '0' && ch <= '9'; });
    if (tab) {
        const int category = std::atoi(id.c_str());
        // The number indexes decorNames later, so anything beyond the known categories stops here.
        if (category < 0 || category >= DecorIDs::TOTAL_CATEGORIES) return;
        currentDecorItem = category;
        // Another category starts again at its first option.
        currentPreviewItem = 1;
        itemPreviewPair->setVisible(false);
        setItemPreview();
        checkItemDesc();
        setOptionArrows();
        setTabs();
    } else if (id == ButtonID::PREV_ARROW || id == ButtonID::NEXT_ARROW) {
        const int page = currentPage + (id == ButtonID::NEXT_ARROW ? 1 : -1);
        if (page < 0 || page >= TOTAL_PAGE) return;
        currentPage = page;
        // Turning the page selects that page's first category: with three tabs a page, page 1
        // starts at category 3.
        currentDecorItem = page * TOTAL_DECOR_TAB_PER_PAGE;
        currentPreviewItem = 1;
        setPageArrows();
        setOptionArrows();
        setTabs();
        setItemPreview();
        checkItemDesc();
    } else if (id == ButtonID::NEXT_PREVIEW) {
        // The tutorial hears of this press before the limit is tested, so it also counts at the
        // last option.
        trigger("clicked_next_preview");
        if (currentPreviewItem >= DecorIDs::OPTIONS) return;
        ++currentPreviewItem;
        setOptionArrows();
        setItemPreview();
        checkItemDesc();
    } else if (id == ButtonID::PREV_PREVIEW) {
        if (currentPreviewItem <= 1) return;
        --currentPreviewItem;
        trigger("clicked_prev_preview");
        setOptionArrows();
        setItemPreview();
        checkItemDesc();
    } else if (id == ButtonID::CLOSE_BUTTON) {
        // Handled ahead of the m_rowValid test, so a broken row can still be left by closing.
        closeShop();
    } else if (!m_rowValid) {
        // A row that cannot be read sells nothing.
    } else if (id == ButtonID::BUY_BUTTON) {
        buyDecor();
    } else if (id == ButtonID::BUY_BLUEPRINT_BUTTON) {
        buyBlueprint();
    } else if (id == ButtonID::BUILD_BUTTON) {
        openWindow("windows.DecorScreen::WBuildDecor");
        trigger("tap_build_button");
    } else if (id == ButtonID::NOT_ENOUGH_BUTTON) {
        openWindow("windows.AllScreen::WNotEnoughCoins");
    } else if (id == ButtonID::USE_BUTTON) {
        useDecor();
    }
}

// Windows are looked up by their qualified name at run time; an unknown name is logged and opens
// nothing.
void ShopManager::openWindow(std::string_view qualifiedName) {
    Global* g = Global::find();
    const WindowClass* cls = WindowClass::find(qualifiedName);
    if (!cls) {
        rt::Log::warning("ShopManager: no window " + std::string(qualifiedName));
        return;
    }
    if (g && g->windowManager) g->windowManager->showWindow(*cls);
}

// Callers must test for a negative result before comparing coins, since any balance of 0 or more
// would cover a price of -1.
int ShopManager::chargedPrice() const {
    const int i = index();
    // Past the price list an option cannot be charged for: nothing is sold.
    if (i < 0 || static_cast<std::size_t>(i) >= m_hub.prices.size()) return -1;
    return m_hub.prices[static_cast<std::size_t>(i)];
}

// Buys the selected option outright and puts it to use at once. Coins, masks, counters and
// experience are all changed before the single save, so the save holds the complete purchase.
void ShopManager::buyDecor() {
    trigger("buy_decor");
    auto& p = TPlayerData::state();
    const int c = currentDecorItem, o = currentPreviewItem;
    const int price = chargedPrice();
    if (price >= 0 && p.totalCoins >= price) {
        // The bought option becomes the one in use; levels count from 0, options from 1.
        slot(p.decorItemLevel, c) = o - 1;
        int& mask = slot(p.decorItemBought, c);
        // The new bit has to be in the mask before the quest tests below, which look at what is
        // owned after this purchase.
        mask |= DecorIDs::optionBit(o);
        TGlobalClass::setTotalCoins(price, "-");
        if (m_hub.updateText) m_hub.updateText();
        ++p.decorItemBoughtTotal;
        Achievement::addValue(Achievement::MAKEOVER, 1);
        Global* g = Global::find();
        QuestManager* quests = g ? g->questManager.get() : nullptr;
        if (quests) quests->changeCounter(QuestID::DECOR_OWN);
        // A complete set counts for the set quest of this category. Masks 3, 5 and 6 are the
        // three-bit values with exactly two bits set, so a second owned option counts as a swap.
        if (mask == DecorIDs::ALL_OPTIONS) {
            if (quests) quests->changeCounter(QuestID::DECOR_SET, c, true);
        } else if (mask == 3 || mask == 5 || mask == 6) {
            if (quests) quests->changeCounter(QuestID::SWAP_DECOR);
        }
        // At player level 4 with bonus tier 1 this adds 5 * 4 * (1 + 1) = 40.
        p.accumulatedExp += 5 * p.playerLevel * (1 + TGlobalClass::getMoneyBonusTier());
        TPlayerData::save();
        setDecorPos();
        if (m_hub.checkAccumulatedItem) m_hub.checkAccumulatedItem();
    } else {
        openWindow("windows.AllScreen::WNotEnoughCoins");
    }
    WrapperClass::LogEvent("Buy Decor Item " + DecorIDs::decorNames[static_cast<std::size_t>(c)] + " " +
                           std::to_string(o));
    if (p.decorItemBoughtTotal >= 45) WrapperClass::ReportGameState(WrapperClass::GAMESTATE_GAME_END);
    closeShop();
}

// Sells the blueprint only: the option is not yet owned or in use, and the shop stays open with
// the button turned to building.
void ShopManager::buyBlueprint() {
    // At most three blueprints may be waiting. A hub without this callback sets no limit.
    if (m_hub.pendingBlueprints && m_hub.pendingBlueprints() >= 3) {
        openWindow("windows.DecorScreen::WBlueprintFull");
        return;
    }
    auto& p = TPlayerData::state();
    const int price = chargedPrice();
    // The price is checked again at the press, against the hub's price list, whereas the caption
    // was chosen from the catalogue row.
    if (price < 0 || p.totalCoins < price) {
        openWindow("windows.AllScreen::WNotEnoughCoins");
        return;
    }
    // Switches the action directly instead of going through checkItemDesc, which would reach the
    // same result from the mask set below.
    setAction(ButtonID::BUILD_BUTTON, ButtonID::BUILD_BUTTON, "blue_button");
    blueprintIcon->setVisible(true);
    slot(p.decorItemBlueprintBought, currentDecorItem) |= DecorIDs::optionBit(currentPreviewItem);
    TGlobalClass::setTotalCoins(price, "-");
    Global* g = Global::find();
    if (g && g->_soundAsset) g->_soundAsset->playSFX("decor_purchase");
    if (m_hub.updateText) m_hub.updateText();
    TPlayerData::save();
    if (m_hub.updateBlueprints) m_hub.updateBlueprints();
    const auto first = static_cast<std::size_t>(TutorialID::FIRST_BLUEPRINT);
    // A list too short to hold the entry counts as not shown.
    const bool shown = first < p.tutorialShowed.size() && p.tutorialShowed[first];
    // The hint waits until a blueprint of the desk category has been bought.
    if (!shown && slot(p.decorItemBlueprintBought, DecorIDs::DESK) != 0) {
        if (auto* t = tutorial()) t->showTutorial(TutorialID::FIRST_BLUEPRINT, 0, true);
        if (first < p.tutorialShowed.size()) p.tutorialShowed[first] = true;
        // The save above ran before this flag was set, so the flag needs a write of its own.
        TPlayerData::saveVariable("tutorialShowed");
    }
}

void ShopManager::useDecor() {
    auto& p = TPlayerData::state();
    // A reference into the player's data: it still holds the old option for the comparison and
    // receives the new one further down.
    int& level = slot(p.decorItemLevel, currentDecorItem);
    // Changing from option 2 (level 1) to option 3 counts as a swap; leaving option 1 (level 0) or
    // choosing the option already in use does not.
    if (level != 0 && level != currentPreviewItem - 1) {
        Global* g = Global::find();
        if (g && g->questManager) g->questManager->changeCounter(QuestID::SWAP_DECOR);
    }
    setDecorPos();
    level = currentPreviewItem - 1;
    TPlayerData::save();
    closeShop();
}

// Asks the hub to show the chosen option after half a second, by which time the 0.3 second closing
// animation is over. The category and option are copied, so a later selection cannot change what
// appears. Without a tween engine nothing is scheduled.
void ShopManager::setDecorPos() {
    auto* tw = rt::TweenEngine::find();
    if (!tw) return;
    const int c = currentDecorItem, shown = currentPreviewItem - 1;
    // The callback indexes decorNames with this number, so it is checked before being captured.
    if (c < 0 || c >= DecorIDs::TOTAL_CATEGORIES) return;
    // The pending call must not keep the shop alive; it also does nothing once the shop is
    // disposed.
    std::weak_ptr<ShopManager> weak = std::static_pointer_cast<ShopManager>(self());
    tw->delayedCall(
        0.5,
        [weak, c, shown] {
            auto m = weak.lock();
            if (!m || m->disposed() || !m->m_hub.showDecor) return;
            m->m_hub.showDecor(DecorIDs::decorNames[static_cast<std::size_t>(c)], c, shown);
        },
        this);
}

// Shrinks the shop towards its button and hides it. A second call during the animation returns at
// once, so the hub is told only once per closing.
void ShopManager::closeShop() {
    if (!visible() || m_closing) return;
    m_closing = true;
    setTouchable(false);
    // Without a callback for the button's place the panel shrinks towards a fixed point.
    const rt::Point to = m_hub.shopButton ? m_hub.shopButton() : rt::Point{65, 546};
    if (auto* tw = rt::TweenEngine::find()) {
        // A tween still running on the panel would work against the closing one on the same
        // properties.
        tw->killTweensOf(this);
        std::weak_ptr<ShopManager> weak = std::static_pointer_cast<ShopManager>(self());
        // The panel ends flat and at the button's place, so its scale and position have to be set
        // again before it is next seen.
        tw->to(self(), 0.3,
               rt::TweenVars()
                   .prop("scaleX", 1)
                   .prop("scaleY", 0)
                   .prop("x", to.x)
                   .prop("y", to.y)
                   .ease(rt::Ease::expoOut)
                   .onComplete([weak] {
                       auto m = weak.lock();
                       if (!m || m->disposed()) return;
                       // Released only when the animation is done, together with visibility and
                       // touch, so the shop can be opened and closed anew.
                       m->m_closing = false;
                       m->setVisible(false);
                       m->setTouchable(true);
                       if (m->m_hub.closed) m->m_hub.closed();
                   }));
    } else {
        // With no engine there is nobody to call onComplete, so the same final state is set at
        // once.
        m_closing = false;
        setVisible(false);
        setTouchable(true);
        if (m_hub.closed) m_hub.closed();
    }
    // With an engine this runs as the animation starts, while closed follows at its end.
    if (m_hub.closing) m_hub.closing();
    trigger("close_shop");
}

void ShopManager::onDispose() {
    // The listeners capture this, so they are cut before anything they use is taken down.
    for (auto& l : m_links) l.disconnect();
    m_links.clear();
    if (auto* tw = rt::TweenEngine::find()) {
        tw->killTweensOf(this);
        // setDecorPos registers its delayed call under this object, and here that call is dropped.
        tw->killDelayedCallsTo(this);
    }
    // Lets go of the callbacks and whatever they captured.
    m_hub = {};
    rt::Container::onDispose();
}

// Describes the panel as it is shown, changing nothing. Buttons without a picture were never
// created, so each is tested and reported as empty or not shown.
rt::Json ShopManager::stateJson() const {
    rt::Json j = rt::Json::object();
    // A shop that is still shrinking already counts as closed.
    j.set("open", visible() && !m_closing);
    j.set("scaleY", scaleY());
    j.set("currentPage", currentPage);
    j.set("currentDecorItem", currentDecorItem);
    j.set("currentPreviewItem", currentPreviewItem);
    j.set("touchQuadDisable", touchQuadDisable);
    j.set("title", itemTitle ? itemTitle->text() : std::string());
    j.set("description", itemDesc ? itemDesc->text() : std::string());
    rt::Json price = rt::Json::object();
    price.set("text", priceTxt ? priceTxt->text() : std::string());
    price.set("shown", priceTxt && priceTxt->visible());
    price.set("coinIcon", coinIcon && coinIcon->visible());
    j.set("price", price);
    rt::Json action = rt::Json::object();
    action.set("caption", buyBtn ? buyBtn->text() : std::string());
    action.set("id", buyBtn ? buyBtn->idx : std::string());
    action.set("texture", m_actionTexture);
    action.set("shown", buyBtn && buyBtn->visible());
    j.set("action", action);
    j.set("blueprintMark", blueprintIcon && blueprintIcon->visible());
    auto image = [](const std::shared_ptr<cImage>& img) {
        rt::Json e = rt::Json::object();
        e.set("shown", img && img->visible());
        e.set("texture", img ? img->textureName() : std::string());
        char colour[16];
        // At most "0x", eight hex digits and the terminator, 11 characters, so 16 are enough.
        std::snprintf(colour, sizeof colour, "0x%06X", img ? img->color() : 0u);
        e.set("colour", std::string(colour));
        e.set("x", img ? img->x() : 0.0f);
        e.set("y", img ? img->y() : 0.0f);
        e.set("scaleX", img ? img->scaleX() : 0.0f);
        return e;
    };
    j.set("preview", image(itemPreview));
    j.set("pairPreview", image(itemPreviewPair));
    rt::Json tabs = rt::Json::array();
    for (const auto& tab : tabsAr) {
        if (!tab) continue;
        rt::Json e = rt::Json::object();
        e.set("label", tab->text());
        e.set("id", tab->idx);
        // The tab's id is its category as text, so it is compared with the current category in the
        // same form.
        e.set("selected", tab->idx == std::to_string(currentDecorItem));
        tabs.push(e);
    }
    j.set("tabs", tabs);
    rt::Json arrows = rt::Json::object();
    arrows.set("prevTabs", prevTabs && prevTabs->visible());
    arrows.set("nextTabs", nextTabs && nextTabs->visible());
    arrows.set("prevPreview", prevPreview && prevPreview->visible());
    arrows.set("nextPreview", nextPreview && nextPreview->visible());
    j.set("arrows", arrows);
    return j;
}

}  // namespace game
