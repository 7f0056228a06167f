/*
 * Draws and runs the panel where the player turns in item collections for rewards and crafts items
 * from recipes. One fixed set of row widgets serves both tables: addItems refills it from the item
 * counts in the player data, and a tab switch does so while the glass is shut over the list.
 * Button presses go through onButton, which lets the tutorial refuse them first; a claim takes the
 * items, refills the rows, pays out and then saves. Opening, closing and tab changes are tweens
 * and delayed calls, so the callbacks hold the panel weakly and check that it is not disposed.
 * build must run before addItems, because the rows and the list are made there.
 */
#include "game/managers/ItemManager.h"

#include "game/Achievement.h"
#include "game/LanguageClass.h"
#include "game/QuestID.h"
#include "game/TGlobalClass.h"
#include "game/TPlayerData.h"
#include "game/base/Global.h"
#include "game/base/SoundAsset.h"
#include "game/base/cButton.h"
#include "game/base/cImage.h"
#include "game/base/cQuad.h"
#include "game/base/cTextField.h"
#include "game/items/ItemGrid.h"
#include "game/items/ItemRules.h"
#include "game/items/RewardTerms.h"
#include "game/managers/QuestManager.h"
#include "game/managers/TooltipManager.h"
#include "game/managers/TutorialManager.h"
#include "game/managers/WindowManager.h"
#include "game/utilities/WrapperClass.h"
#include "runtime/core/Log.h"
#include "runtime/input/TouchEvent.h"
#include "runtime/render/Texture.h"
#include "runtime/render/TextureAtlas.h"
#include "runtime/tween/TweenEngine.h"
#include "runtime/ui/ScrollList.h"

#include <cmath>
#include <cstdlib>

namespace game {

namespace {

// Stage layout (the content container's coordinates are the stage's at scale 1).
constexpr float kCentreX = 512, kMeet = 300;
// With a glass picture 160 high the list, from y 145 to 455, just fills the gap between the opened
// halves. At the shut position it ends at -250 + 310 = 60, above the clip's top edge at 140, so
// nothing of it shows.
constexpr float kListX = 325, kListY = 145, kListW = 380, kListH = 310, kListShutY = -250;
// The gap is also taken off the height of a row without a box picture, so that row plus gap make
// one page.
constexpr float kRowGap = 10;
// Picture sides in the rows (the atlas draws them larger).
constexpr float kItemSide = 44, kGiftSide = 56;
// The limit holds for each axis on its own: a finger that moved 20 across and 20 down still taps,
// one that moved 21 across does not.
constexpr float kTapSlop = 20;
// Looked up by name when a craft succeeds; if the lookup finds nothing, no window opens and the
// craft still counts.
constexpr const char* kItemCraftedWindow = "windows.DecorScreen::WItemCrafted";

// Holds the panel made last without keeping it alive; its owner decides how long it lives.
std::weak_ptr<ItemManager>& currentPanel() {
    static std::weak_ptr<ItemManager> panel;
    return panel;
}

// May be null, so each caller tests it before use.
Global* global() { return Global::find(); }

// The pointer is borrowed from Global: fetch it again for each use instead of storing it.
TutorialManager* tutorial() {
    Global* g = global();
    return g ? g->tutorialManager.get() : nullptr;
}

// May be null. show, hide and the two glass methods then set their end positions directly.
rt::TweenEngine* engine() { return rt::TweenEngine::find(); }

// A null result is normal here; the callers put the empty texture in its place or leave the
// picture as it was.
rt::TexturePtr textureOf(const std::shared_ptr<rt::TextureAtlas>& atlas, const std::string& name) {
    return atlas ? atlas->getTexture(name) : nullptr;
}

// The window atlas belongs to the window manager, so it is asked for at each call and may not be
// there.
rt::TexturePtr windowTexture(const std::string& name) {
    Global* g = global();
    return g && g->windowManager ? textureOf(g->windowManager->windowAtlas, name) : nullptr;
}

// Labels take no touches, so a count lying over a picture does not get between the pointer and the
// list.
std::shared_ptr<cTextField> text(const std::string& name, float w, float h, const std::string& font, float size,
                                 rt::HAlign align) {
    auto t = cTextField::create(w, h, "", font, size, 0xFFFFFF);
    t->setName(name);
    t->setHAlign(align);
    t->setTouchable(false);
    return t;
}

// Only the first comma goes: "a,b,c" becomes "ab,c". The string is taken by value, so the table's
// own text keeps its commas.
std::string withoutFirstComma(std::string s) {
    if (auto at = s.find(','); at != std::string::npos) s.erase(at, 1);
    return s;
}

}  // namespace

// ---------------------------------------------------------------------------------------
// Building

std::shared_ptr<ItemManager> ItemManager::create(std::shared_ptr<rt::TextureAtlas> decorAtlas,
                                                 std::shared_ptr<rt::TextureAtlas> itemsAtlas,
                                                 std::shared_ptr<const rt::XmlDocument> collectionXML,
                                                 std::shared_ptr<const rt::XmlDocument> craftXML) {
    // The shared pointer must exist before build runs, since build and button take weak pointers
    // to the panel through self().
    std::shared_ptr<ItemManager> m(new ItemManager());
    m->m_decorAtlas = std::move(decorAtlas);
    m->m_itemsAtlas = std::move(itemsAtlas);
    m->m_collectionXML = std::move(collectionXML);
    m->m_craftXML = std::move(craftXML);
    // Both tables are read before the first filling, which happens at addItems(1) below.
    m->m_collections = ItemTables::collections(m->m_collectionXML.get());
    m->m_recipes = ItemTables::recipes(m->m_craftXML.get());
    m->setName("itemManager");
    m->build();
    m->addItems(1);
    m->setVisible(false);
    // A newer panel replaces the older one as the current panel.
    currentPanel() = m;
    return m;
}

// A disposed panel counts as none, even while someone still holds a pointer to it.
std::shared_ptr<ItemManager> ItemManager::current() {
    auto m = currentPanel().lock();
    return m && !m->disposed() ? m : nullptr;
}

// The id serves as the button's name and as the key that onButton acts on. A missing texture is
// logged and replaced by an empty one, so the panel can still be built.
std::shared_ptr<cButton> ItemManager::button(const std::string& id, const std::string& texture, bool windowAtlas) {
    rt::TexturePtr t = windowAtlas ? windowTexture(texture) : textureOf(m_decorAtlas, texture);
    if (!t) {
        rt::Log::warning("item panel: no texture \"" + texture + "\"");
        t = rt::Texture::empty();
    }
    auto b = cButton::create(t);
    b->setName(id);
    b->idx = id;
    b->disableHoverScale = true;
    std::weak_ptr<ItemManager> weak = std::static_pointer_cast<ItemManager>(self());
    // A strong pointer here would form a ring, panel to button to listener to panel, and the panel
    // would never be freed. The link is kept in m_links until onDispose clears it.
    m_links.push_back(b->addEventListener(rt::EventType::Triggered, [weak, id](rt::Event&) {
        if (auto m = weak.lock(); m && !m->disposed()) m->onButton(id);
    }));
    return b;
}

// The order of addChild calls is the drawing order: backdrop, panel content, and last the floating
// reward above both. Inside the content the board comes first, then the clipped list and glass,
// then the buttons.
void ItemManager::build() {
    m_backdrop = cQuad::create(1024, 600, 0x000000);
    m_backdrop->setName("itemBackdrop");
    m_backdrop->setAlpha(0.5f);
    addChild(m_backdrop);
    std::weak_ptr<ItemManager> weak = std::static_pointer_cast<ItemManager>(self());
    // A touch beginning beside the panel closes it, except while a dialogue explains it.
    m_links.push_back(m_backdrop->on<rt::TouchEvent>(rt::EventType::Touch, [weak](rt::TouchEvent& e) {
        auto m = weak.lock();
        if (!m || !e.getTouch(m->m_backdrop.get(), rt::TouchPhase::Began)) return;
        TutorialManager* t = tutorial();
        if (t && t->textBox && t->textBox->visible()) return;
        m->hide();
    }));

    m_content = rt::Container::create();
    m_content->setName("itemPanel");
    // Pivot and position are the same point, so at scale 1 a child's coordinates are stage
    // coordinates, while the scaling in show and hide works around the point where the board
    // halves meet.
    m_content->setPivot(kCentreX, kMeet);
    m_content->setPosition(kCentreX, kMeet);
    addChild(m_content);

    // The board: one picture, its upper copy mirrored, meeting at the middle.
    const rt::TexturePtr boardTex = textureOf(m_decorAtlas, "item_collection_bg");
    float boardLeft = 272;
    for (int i = 0; i < 2; ++i) {
        auto img = cImage::create(boardTex ? boardTex : rt::Texture::empty());
        img->setName(i == 0 ? "boardTop" : "boardBottom");
        // The pivot lies in the middle of the top edge, so the flipped copy grows upward from y
        // 300 while the other grows downward from the same line.
        img->setPivot(img->imageWidth() / 2, 0);
        img->setPosition(kCentreX, kMeet);
        if (i == 0) img->setScaleY(-1);
        img->setTouchable(true);  // the board swallows touches meant for nothing
        m_content->addChild(img);
        m_board[static_cast<std::size_t>(i)] = img;
        // The tabs and the glass are placed from the real picture width: a board 480 wide starts
        // at 512 - 240 = 272.
        boardLeft = kCentreX - img->imageWidth() / 2;
    }

    // The list behind the glass, both clipped to where the shut glass lies.
    const rt::TexturePtr glassTex = textureOf(m_decorAtlas, "item_collection_glass");
    const float glassH = glassTex ? glassTex->height() : 160, glassW = glassTex ? glassTex->width() : 420;
    const float glassX = boardLeft + 30;
    m_glassClip = rt::Container::create();
    m_glassClip->setName("glassClip");
    // The clip belongs to the container, which stays still while the glass and the list move
    // inside it. A glass 160 high gives a window from y 140 to 460; whatever slides past those
    // edges disappears.
    m_glassClip->setClipRect(rt::Rect{glassX, kMeet - glassH, glassW, 2 * glassH});
    m_content->addChild(m_glassClip);

    // Added before the glass so that the shut halves cover it.
    list = rt::ScrollList::create(kListW, kListH);
    list->setName("list");
    list->setPosition(kListX, kListY);
    list->setGap(kRowGap);
    // One page is one row, which is why page indexes can be added to row numbers in delayTooltip.
    list->setPageHeight(kPageHeight);
    list->setScrollBarAlwaysVisible(true);
    m_glassClip->addChild(list);
    m_links.push_back(list->addEventListener(rt::ScrollList::kScrollEvent, [weak](rt::Event&) {
        if (auto m = weak.lock(); m && !m->disposed()) m->onScroll();
    }));
    m_links.push_back(list->addEventListener(rt::EventType::Touch, [weak](rt::Event& e) {
        if (auto m = weak.lock(); m && !m->disposed()) m->onListTouch(e);
    }));

    for (int i = 0; i < 2; ++i) {
        auto g = cImage::create(glassTex ? glassTex : rt::Texture::empty());
        g->setName(i == 0 ? "glassUp" : "glassDown");
        g->setPosition(glassX, kMeet);
        if (i == 0) g->setScaleY(-1);
        // The glass is drawn over the list, so it must let touches through to the rows.
        g->setTouchable(false);
        m_glassClip->addChild(g);
        (i == 0 ? m_glassUp : m_glassDown) = g;
    }

    // The tabs, the arrows, help and close.
    m_colTab = button(COL_TAB, "item_collection_tab", false);
    m_craftTab = button(CRAFT_TAB, "item_collection_tab_off", false);
    for (auto* tab : {&m_colTab, &m_craftTab}) {
        // The loop runs over the addresses of the two members, so comparing addresses tells which
        // tab this is.
        const bool col = tab == &m_colTab;
        (*tab)->setPosition(boardLeft + (col ? 20 : 225), 16);
        (*tab)->setFontName("brady");
        (*tab)->setFontSize(25);
        (*tab)->setFontColor(0xFFFF00);
        (*tab)->setText(col ? "ITEM COLLECTION" : "CRAFTING");
        m_content->addChild(*tab);
    }
    m_upBtn = button("upBtn", "item_collection_btn_up", false);
    m_downBtn = button("downBtn", "item_collection_btn_up", false);
    // Both arrows use the same picture. The pivot in its middle lets the down arrow be flipped
    // below without leaving its place.
    for (auto* arrow : {&m_upBtn, &m_downBtn}) {
        (*arrow)->setPivot((*arrow)->mBackground->width() / 2, (*arrow)->mBackground->height() / 2);
        (*arrow)->setPosition(kCentreX, arrow == &m_upBtn ? 110 : 490);
        m_content->addChild(*arrow);
    }
    m_downBtn->setBaseScaleY(-1);
    m_helpBtn = button("helpBtn", "help", true);
    m_helpBtn->setPivot(m_helpBtn->mBackground->width() / 2, m_helpBtn->mBackground->height() / 2);
    m_helpBtn->setBaseScale(0.9f);
    m_helpBtn->setPosition(750, 25);
    m_content->addChild(m_helpBtn);
    m_closeBtn = button("closeBtn", "purple_button_small", true);
    m_closeBtn->setFontName("brady");
    m_closeBtn->setFontSize(25);
    m_closeBtn->setFontColor(0xFFFFFF);
    m_closeBtn->setText("CLOSE");
    m_closeBtn->setPivot(m_closeBtn->mBackground->width() / 2, m_closeBtn->mBackground->height() / 2);
    m_closeBtn->setPosition(kCentreX, 562);
    m_content->addChild(m_closeBtn);

    // Sized once, before buildRow takes references into it. Both tabs share these rows, so a table
    // longer than kRows shows only its first kRows entries.
    m_rows.resize(kRows);
    for (int r = 0; r < kRows; ++r) buildRow(r);

    // The floating reward of a claim, on the stage above the panel.
    rewardTxt = text("rewardTxt", 130, 30, "bradyedit", 20, rt::HAlign::Center);
    rewardTxt->setPivot(65, 15);
    rewardTxt->setVisible(false);
    addChild(rewardTxt);
}

// Makes the empty widgets of one row; addItems later fills them and puts the row into the list. A
// row has five item pictures with counts, the claim button, and a sixth picture for the gift or
// the crafted item.
void ItemManager::buildRow(int r) {
    Row& row = m_rows[static_cast<std::size_t>(r)];
    row.widget = rt::Container::create();
    row.widget->setName("row_" + std::to_string(r));
    const rt::TexturePtr boxTex = textureOf(m_decorAtlas, "item_collection_box");
    row.box = cImage::create(boxTex ? boxTex : rt::Texture::empty());
    row.box->setName("box");
    if (!boxTex) row.box->setSize(kListW, kPageHeight - kRowGap);
    row.widget->addChild(row.box);
    for (std::size_t i = 0; i < row.pictures.size(); ++i) {
        auto p = cImage::create(rt::Texture::empty());
        p->setName("picture_" + std::to_string(i));
        // These are the centres of the pictures, because setPicture moves the pivot to the middle:
        // x is 33, 83, 133, 183 and 233 for the items and 333 for the sixth. delayTooltip repeats
        // the same numbers, so change both together.
        p->setPosition(i < 5 ? 33 + 50 * static_cast<float>(i) : 333, 38);
        p->setTouchable(false);
        row.widget->addChild(p);
        row.pictures[i] = p;
    }
    for (std::size_t i = 0; i < row.counts.size(); ++i) {
        auto c = text("count_" + std::to_string(i), 40, 40, "brady", 20, rt::HAlign::Center);
        c->setPosition(25 + 50 * static_cast<float>(i), 38);
        row.widget->addChild(c);
        row.counts[i] = c;
    }
    // onButton reads the row number back out of this id, so "claim" must stay directly in front of
    // the number.
    row.claim = button("claim" + std::to_string(r), "item_collection_btn_right", false);
    row.claim->setPivot(row.claim->mBackground->width() / 2, row.claim->mBackground->height() / 2);
    row.claim->setPosition(275, 37);
    row.widget->addChild(row.claim);
    row.title = text("title", 145, 26, "brady", 20, rt::HAlign::Left);
    // One line: a long name shrinks instead of running into the next row.
    row.title->setWordWrap(false);
    row.title->setAutoScale(true);
    row.title->setPosition(45, 65);
    row.widget->addChild(row.title);
    row.reward = text("reward", 150, 24, "bradyedit", 20, rt::HAlign::Right);
    row.reward->setPosition(165, 67);
    row.widget->addChild(row.reward);
}

// ---------------------------------------------------------------------------------------
// Filling

void ItemManager::setPicture(cImage& image, const std::string& dataName, float side) {
    // An item without a picture gets the empty texture, so a reused row does not go on showing the
    // picture of its previous filling.
    rt::TexturePtr t = textureOf(m_itemsAtlas, ItemRules::pictureOf(dataName));
    image.setTexture(t ? t : rt::Texture::empty());
    // The image must take the new texture's size before it is measured, or pivot and scale would
    // be worked out from the old picture.
    image.readjustSize();
    const float w = image.imageWidth(), h = image.imageHeight();
    image.setPivot(w / 2, h / 2);
    const float longer = std::max(w, h);
    // Pictures are only ever shrunk: one of 88 by 60 with side 44 gets scale 0.5, one of 30 by 20
    // stays at 1.
    image.setScale(longer > side ? side / longer : 1.0f);
}

// An item is drawn solid from the first copy held and half transparent at none. The gift picture
// and the claim button both follow ItemRules::complete, so they agree with each other.
void ItemManager::fillCollection(Row& row, const ItemTables::Collection& c) {
    const std::vector<int>& held = TPlayerData::state().itemsCollected;
    for (std::size_t i = 0; i < 5; ++i) {
        const int n = ItemRules::countOf(held, c.Item[i]);
        setPicture(*row.pictures[i], c.Item[i], kItemSide);
        row.pictures[i]->setAlpha(n >= 1 ? 1.0f : 0.5f);
        row.counts[i]->setText("x" + std::to_string(n));
    }
    const bool complete = ItemRules::complete(c, held);
    setPicture(*row.pictures[5], c.Collection_Gift, kGiftSide);
    row.pictures[5]->setAlpha(complete ? 1.0f : 0.5f);
    row.claim->setEnabled(complete);
    row.title->setText(c.Collection_Name);
    // The first comma is dropped for display only; getReward pays from the table's full text.
    row.reward->setText(TGlobalClass::replacetoIcon(withoutFirstComma(c.Reward)));
}

// Unlike a collection, a recipe asks for a quantity of each item: with 2 held and 3 needed the
// label reads "2/3" and the picture stays half transparent.
void ItemManager::fillRecipe(Row& row, const ItemTables::Recipe& c) {
    const std::vector<int>& held = TPlayerData::state().itemsCollected;
    for (std::size_t i = 0; i < 5; ++i) {
        const int n = ItemRules::countOf(held, c.Item[i]);
        setPicture(*row.pictures[i], c.Item[i], kItemSide);
        row.pictures[i]->setAlpha(n >= c.Quantity[i] ? 1.0f : 0.5f);
        row.counts[i]->setText(std::to_string(n) + "/" + std::to_string(c.Quantity[i]));
    }
    const bool craftable = ItemRules::craftable(c, held);
    setPicture(*row.pictures[5], c.Craft_Item, kGiftSide);
    row.pictures[5]->setAlpha(craftable ? 1.0f : 0.5f);
    row.claim->setEnabled(craftable);
    row.title->setText(c.Craft_Item);
    // The row may have shown a collection before, so its reward text has to be cleared.
    row.reward->setText("");
}

void ItemManager::addItems(int tab) {
    if (disposed() || !list) return;
    // Remembered apart from currentTab, which changes at the press while the rows change only at
    // this refill.
    m_filledTab = tab == 2 ? 2 : 1;
    // The same widgets go back in: the list keeps its page (as far as the new rows reach).
    const float scroll = list->verticalScrollPosition();
    list->removeAllItems(false);
    const std::size_t n = tab == 1 ? m_collections.size() : m_recipes.size();
    for (std::size_t r = 0; r < n && r < m_rows.size(); ++r) {
        Row& row = m_rows[r];
        if (tab == 1)
            fillCollection(row, m_collections[r]);
        else
            fillRecipe(row, m_recipes[r]);
        list->addObject(row.widget);
    }
    // Set only after the rows are back, since an empty list has no page to return to. The arrows
    // are then matched to the resulting page.
    list->setVerticalScrollPosition(scroll);
    checkArrow();
}

// ---------------------------------------------------------------------------------------
// Opening and closing

void ItemManager::later(double seconds, std::function<void(ItemManager&)> fn) {
    // Runs fn on the panel after a delay, unless the panel is gone or disposed by then. The calls
    // are tied to the address of m_callKey, which lets onDispose cancel them together. Without a
    // tween engine the call is dropped.
    auto* tw = engine();
    if (!tw) return;
    std::weak_ptr<ItemManager> weak = std::static_pointer_cast<ItemManager>(self());
    tw->delayedCall(
        seconds,
        [weak, fn = std::move(fn)] {
            if (auto m = weak.lock(); m && !m->disposed()) fn(*m);
        },
        &m_callKey);
}

// Raises the board from the bottom edge while it grows, with the glass shut, and opens the glass
// afterwards. isShowing is set first because checkArrow does nothing without it.
void ItemManager::show() {
    if (disposed()) return;
    isShowing = true;
    setVisible(true);
    if (auto* tw = engine()) {
        // A hide may still be running, and its completion would make the panel invisible again
        // after this opening.
        tw->killTweensOf(m_content);
        m_content->setScale(0);
        m_content->setY(600);
        tw->to(m_content, 0.5, rt::TweenVars().prop("scale", 1).prop("y", kMeet).ease(rt::Ease::backOut));
    } else {
        m_content->setScale(1);
        m_content->setY(kMeet);
    }
    // An earlier glass movement could still be under way; it is stopped so that each opening
    // begins with the halves together.
    for (auto* g : {&m_glassUp, &m_glassDown}) {
        if (auto* tw = engine()) tw->killTweensOf(*g);
        (*g)->setY(kMeet);
    }
    // The board's tween lasts 0.5 s, so the glass starts to part 0.1 s after it has landed.
    later(0.6, [](ItemManager& m) { m.openGlass(); });
    checkArrow();
}

// isShowing drops at once, so scrolling and list touches are ignored while the panel shrinks. The
// panel turns invisible, and onHidden is called, only when the 0.2 s tween has ended.
void ItemManager::hide() {
    if (disposed()) return;
    isShowing = false;
    cancelTooltip();
    auto* tw = engine();
    if (!tw) {
        setVisible(false);
        if (onHidden) onHidden();
        return;
    }
    std::weak_ptr<ItemManager> weak = std::static_pointer_cast<ItemManager>(self());
    tw->to(m_content, 0.2, rt::TweenVars().prop("scale", 0).prop("y", 600).onComplete([weak] {
        auto m = weak.lock();
        if (!m || m->disposed()) return;
        m->setVisible(false);
        if (m->onHidden) m->onHidden();
    }));
}

void ItemManager::openGlass() {
    if (disposed()) return;
    auto* tw = engine();
    const float h = m_glassUp->imageHeight();
    // Each half stops 5 short of leaving the clip, so a thin edge stays in view. With h = 160 the
    // upper half moves to y 145 and, being flipped, shows from 140 to 145; the lower moves to 455
    // and shows up to 460.
    const float upY = kMeet - h + 5, downY = kMeet + h - 5;
    if (!tw) {
        m_glassUp->setY(upY);
        m_glassDown->setY(downY);
        list->setY(kListY);
        return;
    }
    tw->to(m_glassUp, 0.2, rt::TweenVars().prop("y", upY));
    tw->to(m_glassDown, 0.2, rt::TweenVars().prop("y", downY));
    tw->to(list, 0.2, rt::TweenVars().prop("y", kListY));
}

// The reverse of openGlass: the halves meet again while the list slides up out of the clip, so its
// rows can be exchanged unseen.
void ItemManager::closeGlass() {
    if (disposed()) return;
    auto* tw = engine();
    if (!tw) {
        m_glassUp->setY(kMeet);
        m_glassDown->setY(kMeet);
        list->setY(kListShutY);
        return;
    }
    tw->to(m_glassUp, 0.2, rt::TweenVars().prop("y", kMeet));
    tw->to(m_glassDown, 0.2, rt::TweenVars().prop("y", kMeet));
    tw->to(list, 0.2, rt::TweenVars().prop("y", kListShutY));
}

void ItemManager::checkArrow() {
    if (!isShowing || !list) return;
    // With four pages last is 3: page 0 shows only the down arrow, page 3 only the up arrow, pages
    // 1 and 2 show both.
    const int page = list->verticalPageIndex(), last = list->verticalPageCount() - 1;
    if (page == 0) {
        m_upBtn->setVisible(false);
        m_downBtn->setVisible(true);
    } else if (page >= last) {
        m_downBtn->setVisible(false);
        m_upBtn->setVisible(true);
    } else {
        m_upBtn->setVisible(true);
        m_downBtn->setVisible(true);
    }
}

// ---------------------------------------------------------------------------------------
// Buttons

int ItemManager::tab() const { return currentTab == CRAFT_TAB ? 2 : 1; }

// The tutorial is asked before anything else, so a refused press has no effect at all. Ids that
// match no branch are ignored.
void ItemManager::onButton(const std::string& id) {
    if (TutorialManager* t = tutorial(); t && !t->canClickThisButton(id)) return;
    if (id == COL_TAB || id == CRAFT_TAB) {
        pressTab(id);
    } else if (id == "upBtn" || id == "downBtn") {
        pressArrow(id == "upBtn");
    } else if (id == "helpBtn") {
        pressHelp();
    } else if (id == "closeBtn") {
        hide();
    } else if (id.rfind("claim", 0) == 0) {
        const std::string number = id.substr(5);
        char* end = nullptr;
        const long row = std::strtol(number.c_str(), &end, 10);
        // The whole rest of the id must be a number within the rows: "claim3" gives row 3, while
        // "claim" alone or "claim3x" does nothing.
        if (!number.empty() && end && *end == '\0' && row >= 0 && row < kRows) pressClaim(static_cast<int>(row));
    }
}

// currentTab changes at once, but the rows follow 0.4 s later, after the glass has taken 0.2 s to
// shut. Pressing the open tab does nothing, which spares a needless closing and refill.
void ItemManager::pressTab(const std::string& id) {
    if (id == currentTab) return;
    currentTab = id;
    const bool col = id == COL_TAB;
    const rt::TexturePtr on = textureOf(m_decorAtlas, "item_collection_tab"),
                         off = textureOf(m_decorAtlas, "item_collection_tab_off");
    // Swapped only when both pictures exist, so the two tabs cannot end up looking alike because
    // one is missing.
    if (on && off) {
        m_colTab->setTexture(col ? on : off, false);
        m_craftTab->setTexture(col ? off : on, false);
    }
    closeGlass();
    cancelTooltip();
    // Copied into the delayed call, so that call fills the table chosen by this press whatever
    // currentTab says later.
    const int which = tab();
    later(0.4, [which](ItemManager& m) {
        m.openGlass();
        m.addItems(which);
    });
}

void ItemManager::pressArrow(bool up) {
    checkArrow();
    if (!list) return;
    // From page 2, up asks for page 1 and down for page 3, over 0.7 s. The arrows are updated by
    // onScroll as the list moves.
    list->scrollToPageIndex(0, list->verticalPageIndex() + (up ? -1 : 1), 0.7);
}

// Works as a switch: a second press takes the tooltip away again. The text follows the chosen tab.
void ItemManager::pressHelp() {
    auto tip = tooltipManager.lock();
    if (!tip) return;
    if (tip->visible()) {
        cancelTooltip();
        return;
    }
    tip->showTooltip(760, 40, LanguageClass::Loc("Help"),
                     LanguageClass::Loc(tab() == 1 ? "Collection_Help" : "Crafting_Help"));
}

// Takes the items of one claim or craft out of the player data and returns whether it went
// through. The table size is tested before the rule is called, so a row past the end returns false
// and changes nothing.
bool ItemManager::decreaseItems(int tab, int row) {
    std::vector<int>& held = TPlayerData::state().itemsCollected;
    // A shorter list of counts is filled up with zeros, and the counts already there stay.
    if (held.size() < static_cast<std::size_t>(TOTAL_ITEMS)) held.resize(TOTAL_ITEMS, 0);
    // Tested before the cast, which would turn -1 into a huge unsigned number.
    if (row < 0) return false;
    const auto r = static_cast<std::size_t>(row);
    if (tab == 1) return r < m_collections.size() && ItemRules::claim(m_collections[r], held);
    return r < m_recipes.size() && ItemRules::craft(m_recipes[r], held);
}

// The items are taken first, and everything after depends on that success. A collection pays its
// reward and leaves the panel open for the rising text; a recipe raises an amulet count, closes
// the panel and opens the result window.
void ItemManager::pressClaim(int row) {
    const int which = tab();
    // The button is enabled only while its claim holds; a stale press takes nothing.
    if (!decreaseItems(which, row)) return;
    const Row& widget = m_rows[static_cast<std::size_t>(row)];
    // The middle of the button in stage coordinates, read before addItems takes the rows out of
    // the list and puts them back.
    const rt::Point at = widget.claim->localToGlobal(
        rt::Point{widget.claim->mBackground->width() / 2, widget.claim->mBackground->height() / 2});
    addItems(which);
    if (which == 1) {
        Achievement::addValue(Achievement::ANTIQUARY, 1);
        getReward(row, at.x, at.y);
        WrapperClass::LogEvent("Item Collection Claimed");
    } else {
        // The recipe's row number is also the index of the amulet count, and the window receives
        // it as amuletID, so the order of the recipes matters to the saved data.
        TGlobalClass::countAt(TPlayerData::state().currentAmulet, row) += 1;
        Global* g = global();
        if (g && g->questManager) g->questManager->changeCounter(QuestID::ITEM_CRAFT, 1);
        hide();
        if (g && g->_soundAsset) g->_soundAsset->playSFX("Crafting");
        const WindowClass* crafted = WindowClass::find(kItemCraftedWindow);
        if (g && g->windowManager && crafted) g->windowManager->showWindow(*crafted, WindowData{{"amuletID", row}});
    }
    // Saved once at the end, so the items taken and what was gained for them are stored together.
    TPlayerData::save();
}

// Expects a row that decreaseItems has accepted, as the index is not checked here. The reward is
// paid at once and the rising text is only for show, so closing the panel early costs the player
// nothing.
void ItemManager::getReward(int row, float x, float y) {
    const ItemTables::Collection& c = m_collections[static_cast<std::size_t>(row)];
    rewardTxt->setText(TGlobalClass::replacetoIcon(c.Reward));
    RewardTerms::pay(c.Reward);
    // The text is a child of the panel itself, not of the scaled content, so the button's stage
    // position can be used as it is.
    rewardTxt->setPosition(x, y);
    rewardTxt->setVisible(true);
    rewardTxt->setAlpha(1);
    std::weak_ptr<ItemManager> weak = std::static_pointer_cast<ItemManager>(self());
    if (auto* tw = engine())
        tw->to(rewardTxt, 0.8, rt::TweenVars().prop("y", y - 40).ease(rt::Ease::expoOut).onComplete([weak] {
            auto m = weak.lock();
            if (!m || m->disposed()) return;
            // Once the text has risen by 40 it disappears, the tutorial is told, and only then
            // does the panel close.
            m->rewardTxt->setVisible(false);
            if (TutorialManager* t = tutorial()) t->triggerTutorial("reward_claimed");
            m->hide();
        }));
}

// ---------------------------------------------------------------------------------------
// Tooltip and touches

void ItemManager::cancelTooltip() {
    if (auto tip = tooltipManager.lock()) tip->cancelTooltip();
}

// Finds the item under a stage position and schedules its tooltip; a place without one hides the
// tooltip instead.
void ItemManager::delayTooltip(float x, float y) {
    auto tip = tooltipManager.lock();
    if (!tip || !list) return;
    const bool crafting = tab() == 2;
    const auto cell = ItemGrid::cellAt(x, y, crafting);
    // The grid knows only the rows in view, so the page is added: visible row 1 on page 3 is table
    // row 4. Without a cell the row is -1 and is rejected below.
    const int row = cell ? cell->visibleRow + list->verticalPageIndex() : -1;
    const std::size_t rows = crafting ? m_recipes.size() : m_collections.size();
    if (!cell || row < 0 || static_cast<std::size_t>(row) >= rows || cell->column > 5 ||
        (cell->column == 5 && !crafting)) {
        tip->hideTooltip();
        return;
    }
    std::string title, body;
    const auto r = static_cast<std::size_t>(row);
    if (cell->column < 5) {
        title = crafting ? m_recipes[r].Item[static_cast<std::size_t>(cell->column)]
                         : m_collections[r].Item[static_cast<std::size_t>(cell->column)];
        body = "You may find this item in ";
        const std::vector<int> scenes = TGlobalClass::getItemLocation(title);
        for (std::size_t i = 0; i < scenes.size(); ++i)
            body += (i ? ", " : "") + TGlobalClass::getLocationName(scenes[i]);
        body += ".";
    } else {
        title = m_recipes[r].Craft_Item;
        body = m_recipes[r].Note;
    }
    // The same centres as in buildRow: column 2 gives 133, the crafted item 333.
    const float pictureX = cell->column < 5 ? 33 + 50 * static_cast<float>(cell->column) : 333;
    const float tx = m_glassUp->x() + pictureX;
    // The upper glass serves as the anchor: opened, with a picture 160 high, it stands at y 145,
    // level with the top of the list, so the first visible row gives 145 + 48 = 193.
    const float ty = m_glassUp->y() + 38 + 10 + ItemGrid::kRowStep * static_cast<float>(cell->visibleRow);
    tip->scheduleTooltip(tx, ty, title, body);
}

void ItemManager::onScroll() {
    // The list can still be gliding when the panel begins to close, so it is stopped there.
    if (!isShowing) {
        list->stopScrolling();
        return;
    }
    checkArrow();
    // The rows have moved under the pointer, so the tooltip would describe the wrong item.
    cancelTooltip();
}

// On desktop the tooltip follows the hovering pointer. Elsewhere there is no hover, so a short tap
// asks for it and a drag is left to scrolling.
void ItemManager::onListTouch(const rt::Event& event) {
    const auto* e = dynamic_cast<const rt::TouchEvent*>(&event);
    if (!e || !isShowing) return;
    auto tip = tooltipManager.lock();
    if (!tip) return;
    const rt::Touch* t = e->getTouch(list.get());
    if (TGlobalClass::state().desktopVersion) {
        if (t && t->phase == rt::TouchPhase::Hover) {
            // A new movement replaces a pending show; a tooltip on view stays until its hide.
            delayTooltip(t->globalX, t->globalY);
        } else {
            // A press, a drag, a release, or the pointer leaving the list.
            tip->cancelTooltip();
        }
        return;
    }
    if (!t) return;
    if (t->phase == rt::TouchPhase::Began) {
        // Kept in stage coordinates, so the list moving under the finger does not affect the
        // comparison at release.
        m_touchX = t->globalX;
        m_touchY = t->globalY;
    } else if (t->phase == rt::TouchPhase::Ended && std::fabs(t->globalX - m_touchX) <= kTapSlop &&
               std::fabs(t->globalY - m_touchY) <= kTapSlop) {
        delayTooltip(t->globalX, t->globalY);
    }
}

// ---------------------------------------------------------------------------------------
// State and disposal

rt::Json ItemManager::stateJson() const {
    // Describes the panel as it stands now, reading the texts and alphas from the widgets
    // themselves rather than working them out from the tables.
    rt::Json j = rt::Json::object();
    j.set("isShowing", isShowing);
    j.set("visible", visible());
    j.set("currentTab", currentTab);
    j.set("page", list ? list->verticalPageIndex() : 0);
    j.set("pages", list ? list->verticalPageCount() : 0);
    j.set("upArrow", m_upBtn && m_upBtn->visible());
    j.set("downArrow", m_downBtn && m_downBtn->visible());
    rt::Json rows = rt::Json::array();
    // addItems adds no more rows than m_rows holds, so each index below it is valid.
    const int n = list ? list->numItems() : 0;
    for (int r = 0; r < n; ++r) {
        const Row& row = m_rows[static_cast<std::size_t>(r)];
        rt::Json jr = rt::Json::object();
        jr.set("title", row.title->text());
        jr.set("reward", row.reward->text());
        rt::Json counts = rt::Json::array(), alphas = rt::Json::array(), pictures = rt::Json::array();
        for (const auto& c : row.counts) counts.push(c->text());
        for (const auto& p : row.pictures) {
            alphas.push(static_cast<double>(p->alpha()));
            pictures.push(p->textureName());
        }
        jr.set("counts", std::move(counts));
        jr.set("alphas", std::move(alphas));
        jr.set("pictures", std::move(pictures));
        jr.set("claimEnabled", row.claim->enabled());
        // The rows show the table of their last filling (a tab switch refills 0.4 s later).
        const auto i = static_cast<std::size_t>(r);
        const bool usable = m_filledTab == 1 ? i < m_collections.size() && m_collections[i].usable
                                             : i < m_recipes.size() && m_recipes[i].usable;
        jr.set("usable", usable);
        rows.push(std::move(jr));
    }
    j.set("rows", std::move(rows));
    rt::Json reward = rt::Json::object();
    reward.set("visible", rewardTxt && rewardTxt->visible());
    reward.set("text", rewardTxt ? rewardTxt->text() : std::string());
    reward.set("x", rewardTxt ? static_cast<double>(rewardTxt->x()) : 0.0);
    reward.set("y", rewardTxt ? static_cast<double>(rewardTxt->y()) : 0.0);
    j.set("rewardTxt", std::move(reward));
    rt::Json tip = rt::Json::object();
    // Without a tooltip manager the object stays empty instead of reporting a hidden tooltip.
    if (auto t = tooltipManager.lock()) {
        tip.set("visible", t->visible());
        tip.set("x", static_cast<double>(t->x()));
        tip.set("y", static_cast<double>(t->y()));
        tip.set("title", t->infoTitle ? t->infoTitle->text() : std::string());
        tip.set("text", t->infoText ? t->infoText->text() : std::string());
    }
    j.set("tooltip", std::move(tip));
    return j;
}

void ItemManager::onDispose() {
    // No late call or tween may reach a freed panel (a claim's rising text among them).
    if (auto* tw = engine()) {
        // Ends the calls made through later; the tweens are stopped object by object below.
        tw->killDelayedCallsTo(&m_callKey);
        for (const rt::DisplayObjectPtr& o :
             std::initializer_list<rt::DisplayObjectPtr>{m_content, m_glassUp, m_glassDown, list, rewardTxt})
            if (o) tw->killTweensOf(o.get());
    }
    cancelTooltip();
    // Drops the listeners before the widgets they listen to are taken apart.
    m_links.clear();
    onHidden = nullptr;
    // The list holds only the rows of its last filling, so the widgets are disposed of from
    // m_rows, which has them all. The list then just lets go of its entries, and the base class
    // comes last.
    for (Row& row : m_rows)
        if (row.widget) row.widget->removeFromParent(true);
    if (list) list->removeAllItems(false);
    m_rows.clear();
    rt::Container::onDispose();
}

}  // namespace game
