/*
 * Shows a trader's offer as a letter that unrolls between two rods, and carries out the trade.
 * show copies the offer picked by evtIdx into s_row, moves the window's own background and body
 * text into a clipped letter, adds pictures, counts and tooltips, and then animates the clip open.
 * handleButton passes the trade button to makeTrade, which exchanges, refreshes the map and saves,
 * and it closes the window only if the trade went through. The tooltips, counts and trade check
 * read s_row, so without an offer they do nothing or report zero. kill must run before the letter
 * is built again, because it stops the pending animation and hands the borrowed widgets back.
 */
#include "game/windows/LevelSelectScreen/WTradeItem.h"

#include "game/ButtonID.h"
#include "game/LanguageClass.h"
#include "game/TGlobalClass.h"
#include "game/TPlayerData.h"
#include "game/base/Global.h"
#include "game/base/Screens.h"
#include "game/base/cButton.h"
#include "game/base/cImage.h"
#include "game/base/cTextField.h"
#include "game/managers/TooltipManager.h"
#include "game/managers/TutorialManager.h"
#include "game/managers/WindowManager.h"
#include "game/screens/LevelSelectScreen.h"
#include "game/screens/NPC.h"
#include "game/screens/TradeTable.h"
#include "runtime/assets/AssetStore.h"
#include "runtime/core/Json.h"
#include "runtime/core/Strings.h"
#include "runtime/harness/Harness.h"
#include "runtime/input/TouchEvent.h"
#include "runtime/render/Texture.h"
#include "runtime/render/TextureAtlas.h"
#include "runtime/tween/TweenEngine.h"

#include <vector>

namespace game::windows::LevelSelectScreen {

namespace {

constexpr float kLetterMidX = 512, kLetterMidY = 250;  // in the clipping container
constexpr float kPortraitY = 90;                       // in the letter
constexpr float kClipY = 50;                           // puts the letter's middle at stage y 300

// The key of this window's own delayed calls, so that kill stops them and no other.
const char kDelayKey = 0;

// The offer on show, empty while there is none. It is a copy, so it stays valid after the table
// that show reads it from is gone.
std::optional<TradeTable::Row> s_row;
// Touch handlers of the two pictures, disconnected in both kill and reset.
std::vector<rt::Connection> s_touches;

game::LevelSelectScreen& map() { return Screens::getInstance().get<game::LevelSelectScreen>(); }

// Turns an item's text into its texture name: "Iron Ore" becomes "iron_ore".
std::string pictureName(std::string_view value) {
    std::string out = rt::toLower(value);
    for (char& c : out)
        if (c == ' ') c = '_';
    return out;
}

// A "Regular" value is money and takes the coins or gems texture of the window atlas. Other types
// are looked up by name among the items, in the map's atlas first and in the asset manager's if
// the map has none. The result is null when no atlas is found, which centredImage accepts.
rt::TexturePtr pictureOf(std::string_view type, std::string_view value) {
    Global& g = Global::getInstance();
    if (type == "Regular") {
        auto atlas = g.windowManager ? g.windowManager->windowAtlas : nullptr;
        return atlas ? atlas->getTexture(TradeTable::parseMoney(value).coins ? "coins" : "gems") : nullptr;
    }
    auto atlas = map().itemsAtlas;
    if (!atlas && g.assetManager) atlas = g.assetManager->getTextureAtlas("items");
    return atlas ? atlas->getTexture(pictureName(value)) : nullptr;
}

// Places the picture by its middle. Without a texture it still returns an image, an empty one with
// its pivot left alone, so callers can add and position it without a check.
std::shared_ptr<cImage> centredImage(const rt::TexturePtr& tex, const std::string& name, float x, float y) {
    auto img = cImage::create(tex ? tex : TGlobalClass::EMPTY_TEXTURE());
    img->setName(name);
    if (tex) img->setPivot(tex->width() / 2, tex->height() / 2);
    img->setPosition(x, y);
    return img;
}

// cx and cy are the middle of the text box, not its corner. Labels take no touches because several
// lie over the item pictures, which must still receive hover and taps for their tooltips.
std::shared_ptr<cTextField> label(const std::string& name, float w, float h, const std::string& text,
                                  std::uint32_t color, float cx, float cy) {
    auto t = cTextField::create(w, h, text, "Pristina", 24, color);
    t->setName(name);
    t->setPivot(w / 2, h / 2);
    t->setPosition(cx, cy);
    t->setTouchable(false);
    return t;
}

// Looks up one of the window's widgets without adding an empty entry for an unknown key, as
// operator[] would. The pointer is borrowed; the dictionary keeps the owner.
rt::DisplayObject* widget(const char* key) {
    auto it = WTradeItem::objectsDictionary.find(key);
    return it == WTradeItem::objectsDictionary.end() ? nullptr : it->second.get();
}

// Desktop: hover asks for the tooltip, any other phase hides it. Elsewhere a touch that
// ends on the picture asks for it.
void watchTooltip(const std::shared_ptr<cImage>& img, bool wanted) {
    // Captured as a plain pointer so that the handler does not keep its own picture alive.
    cImage* raw = img.get();
    s_touches.push_back(img->on<rt::TouchEvent>(rt::EventType::Touch, [raw, wanted](rt::TouchEvent& e) {
        auto& tip = WTradeItem::tooltipManager;
        if (!tip || !s_row) return;
        // The title is read from s_row when the touch arrives, not when the handler is attached,
        // hence the check for an offer above.
        const std::string title = WTradeItem::tooltipTitle(wanted ? s_row->Item : s_row->Reward);
        const float x = wanted ? 330 : 480, y = 455;
        if (TGlobalClass::state().desktopVersion) {
            if (e.getTouch(raw, rt::TouchPhase::Hover)) {
                // Drops the request of an earlier hover event before making a new one.
                tip->cancelTooltip();
                tip->scheduleTooltip(x, y, title);
            } else if (e.getTouch(raw)) {
                tip->cancelTooltip();
            }
        } else if (e.getTouch(raw, rt::TouchPhase::Ended)) {
            tip->scheduleTooltip(x, y, title);
        }
    }));
}

// Removes and disposes a piece this window made, then clears the pointer. A null pointer is fine,
// so kill also works after a show that ended early.
void disposeOwn(std::shared_ptr<cImage>& p) {
    if (p) p->removeFromParent(true);
    p.reset();
}
void disposeOwn(std::shared_ptr<cTextField>& p) {
    if (p) p->removeFromParent(true);
    p.reset();
}

}  // namespace

// Drops the plural s after a count of exactly one: "1 Gems" gives "1 Gem", while "3 Gems" and
// "Gems" stay as they are.
std::string WTradeItem::tooltipTitle(std::string_view value) {
    std::string v(rt::trim(value));
    const auto blank = v.find(' ');
    if (blank != std::string::npos && v.substr(0, blank) == "1" && v.size() > blank + 1 && v.back() == 's')
        v.pop_back();
    return v;
}

// Counts what the player holds of the reward if the flag is true, otherwise of the wanted item; 0
// without an offer.
int WTradeItem::getOwnedItem(bool reward) {
    if (!s_row) return 0;
    return reward ? TradeTable::owned(s_row->Reward_Type, s_row->Reward)
                  : TradeTable::owned(s_row->Item_Type, s_row->Item);
}

bool WTradeItem::checkTradeEnable() { return s_row && TradeTable::canGive(s_row->Item_Type, s_row->Item); }

bool WTradeItem::makeTrade() {
    // The exchange comes first, and if it fails nothing is refreshed or saved.
    if (!s_row || !TradeTable::exchange(*s_row)) return false;
    auto& m = map();
    // The map's texts and trader are touched only once the map is ready. The save below happens
    // either way.
    if (m.ready) {
        m.updateText();
        if (m.npc) m.npc->setVisible(false);
    }
    TPlayerData::save();
    return true;
}

rt::Json WTradeItem::stateJson() {
    rt::Json j = rt::Json::object();
    j.set("open", container != nullptr);
    j.set("evtIdx", evtIdx);
    j.set("avaIdx", avaIdx);
    j.set("Char", s_row ? s_row->Char : std::string());
    j.set("Item", s_row ? s_row->Item : std::string());
    j.set("Reward", s_row ? s_row->Reward : std::string());
    j.set("ownedItem", getOwnedItem(false));
    j.set("ownedReward", getOwnedItem(true));
    j.set("tradeEnabled", checkTradeEnable());
    // Where the letter's top row stands against the top rod (stage units).
    if (scrollTop) {
        const rt::Rect rod = scrollTop->stageBounds();
        j.set("rodBottom", rod.y + rod.height);
    }
    // Both tops are in the same stage units as rodBottom, so a value smaller than rodBottom means
    // that the piece reaches up behind the rod.
    if (avaImg) j.set("portraitTop", avaImg->stageBounds().y);
    if (avaName) j.set("nameTop", avaName->stageBounds().y);
    return j;
}

void WTradeItem::show(const WindowData* data) {
    Global& g = Global::getInstance();
    if (!g.windowManager) return;
    WindowManager& wm = *g.windowManager;
    evtIdx = data ? data->getInt("evtIdx", -1) : -1;
    avaIdx = data ? data->getInt("avaIdx") : 0;
    const TradeTable table = TradeTable::fromStore();
    s_row.reset();
    // Copies the row, since the table is local to this call while handlers and buttons need the
    // offer later.
    if (const TradeTable::Row* r = table.row(evtIdx)) s_row = *r;
    if (!s_row) {
        // No offer to show: a letter that only closes.
        wm.showSmallWindow(LanguageClass::Loc("Trade Item"), "", ButtonID::CLOSE_BUTTON, "", false);
        return;
    }
    wm.showSmallWindow(LanguageClass::Loc("Trade Item"), s_row->Text, ButtonID::TRADE_BUTTON, ButtonID::CLOSE_BUTTON,
                       false);
    if (!container) return;
    // May be null; the end of this method then shows the opened state at once.
    auto* tw = rt::TweenEngine::find();
    auto windowAtlas = wm.windowAtlas;

    // The letter in its clipping container.
    letterClip = rt::Container::create();
    letterClip->setName("letterClip");
    letterClip->setY(kClipY);
    // Index 0 puts the letter beneath the window's other children.
    container->addChildAt(letterClip, 0);
    letter = rt::Container::create();
    letter->setName("letter");
    letterClip->addChild(letter);

    auto* bg = dynamic_cast<cImage*>(widget("widgetBG"));
    rt::TexturePtr letterTex = g.assetManager ? g.assetManager->getTexture("letter") : nullptr;
    // Size of the letter if the background widget is missing.
    float w = 690, h = 500;
    if (bg) {
        if (letterTex) {
            bg->setTexture(letterTex);
            bg->readjustSize();
        }
        bg->setScaleX(1.05f);
        bg->setScaleY(1.2f);
        // w and h are the scaled size, while the pivot below is in unscaled picture units. A 600
        // by 400 texture gives w 630 and h 480, pivot (300, 200) and position (315, 240).
        w = bg->imageWidth() * 1.05f;
        h = bg->imageHeight() * 1.2f;
        bg->setPivot(bg->imageWidth() / 2, bg->imageHeight() / 2);
        // Taken out without disposing, because the widget belongs to the window and kill puts it
        // back.
        bg->removeFromParent(false);
        letter->addChild(std::static_pointer_cast<cImage>(WTradeItem::objectsDictionary["widgetBG"]));
        bg->setPosition(w / 2, h / 2);
    }
    // Centres the letter on the fixed middle point. At 690 by 500 it lands at (167, 0).
    letter->setPosition(kLetterMidX - w / 2, kLetterMidY - h / 2);
    // Only a strip 90 high shows at first. With h at 500 it runs from y 170 to 260, and the
    // opening later widens it to -30 to 570. The width of 2 * w leaves the sides uncut.
    letterClip->setClipRect(rt::Rect{0, h / 2 - 80, 2 * w, 90});

    if (auto* text = dynamic_cast<cTextField*>(widget("widgetNotifInfo"))) {
        auto keep = objectsDictionary["widgetNotifInfo"];
        text->removeFromParent(false);
        letter->addChild(keep);
        text->setFontName("Pristina");
        text->setFontSize(24);
        text->setHAlign(rt::HAlign::Left);
        // With w at 690 the box is 660 wide and, centred on x 340, runs from 10 to 670 in the
        // letter.
        text->setBoxSize(w - 30, 410);
        text->setPivot((w - 30) / 2, 205);
        text->setPosition(340, 170);
    }

    auto mapAtlas = map().imageAtlas;
    rt::TexturePtr face = mapAtlas ? mapAtlas->getTexture("char_" + std::to_string(avaIdx)) : nullptr;
    // Left to right as laid out, but below the top rod, which would hide the face and the name.
    avaImg = centredImage(face, "avaImg", 220, kPortraitY);
    avaImg->setTouchable(false);
    letter->addChild(avaImg);
    avaName = label("avaName", 250, 60, s_row->Char, 0xFFFFFF, 350, kPortraitY);
    letter->addChild(avaName);

    wantedImg = centredImage(pictureOf(s_row->Item_Type, s_row->Item), "wantedImg", 270, 340);
    rewardImg = centredImage(pictureOf(s_row->Reward_Type, s_row->Reward), "rewardImg", 420, 340);
    letter->addChild(wantedImg);
    letter->addChild(rewardImg);
    // Sits 20 right of and 20 below the picture's middle, like the reward's count.
    amountInfo = label("amountInfo", 80, 40, "x" + std::to_string(TradeTable::amountOf(s_row->Item_Type, s_row->Item)),
                       0xFFFFFF, 290, 360);
    amountInfo2 =
        label("amountInfo2", 80, 40, "x" + std::to_string(TradeTable::amountOf(s_row->Reward_Type, s_row->Reward)),
              0xFFFFFF, 440, 360);
    letter->addChild(amountInfo);
    letter->addChild(amountInfo2);
    // The blank lines leave room for the picture between the heading and the count. The count is
    // read once here, which is enough because a successful trade closes the window.
    tradeInfo =
        label("tradeInfo", 200, 250, "Item to trade:\n\n\nOwned : " + TGlobalClass::addCommas(getOwnedItem(false)),
              0x00FF00, 280, 340);
    tradeInfo2 = label("tradeInfo2", 200, 250, "Reward:\n\n\nOwned : " + TGlobalClass::addCommas(getOwnedItem(true)),
                       0x00FF00, 420, 340);
    letter->addChild(tradeInfo);
    letter->addChild(tradeInfo2);

    // The rods, then the title and the buttons above them.
    rt::TexturePtr rod = windowAtlas ? windowAtlas->getTexture("scroll") : nullptr;
    scrollTop = centredImage(rod, "scrollTop", 512, 280);
    scrollBottom = centredImage(rod, "scrollBottom", 512, 350);
    // Flips the lower rod into a mirror image of the upper one; the centred pivot keeps it in
    // place.
    scrollBottom->setScaleY(-1);
    for (auto* r : {scrollTop.get(), scrollBottom.get()}) r->setTouchable(false);
    container->addChild(scrollTop);
    container->addChild(scrollBottom);
    std::vector<rt::DisplayObject*> revealed;
    if (auto* title = dynamic_cast<cTextField*>(widget("widgetNotifMenu"))) {
        title->setY(title->y() - 80);
        title->setFontSize(42);
        revealed.push_back(title);
    }
    const std::pair<const char*, float> buttons[] = {{"buttonLeft", 435}, {"buttonRight", 590}};
    for (const auto& [key, x] : buttons)
        if (auto* b = dynamic_cast<cButton*>(widget(key))) {
            b->setPosition(x, 540);
            b->setBaseScale(0.7f);
            revealed.push_back(b);
        }
    for (rt::DisplayObject* o : revealed) {
        // The rods were just added on top, so title and buttons are raised above them. They stay
        // hidden until the scroll has opened.
        container->setChildIndex(o, container->numChildren() - 1);
        o->setVisible(false);
    }
    // Greys out the trade if the player cannot give the wanted item. makeTrade still depends on
    // the exchange succeeding.
    if (auto* trade = dynamic_cast<cButton*>(widget("buttonLeft")); trade && !checkTradeEnable())
        trade->setEnabled(false);

    tooltipManager = TooltipManager::create();
    tooltipManager->setName("tooltipManager");
    // Added last so that tooltips draw over the letter, rods and buttons.
    container->addChild(tooltipManager);
    watchTooltip(wantedImg, true);
    watchTooltip(rewardImg, false);

    // With no tween engine, nothing would later widen the clip or reveal the title and buttons, so
    // both happen now.
    if (!tw) {
        for (rt::DisplayObject* o : revealed) o->setVisible(true);
        letterClip->setClipRect(rt::Rect{0, -30, 2 * w, 600});
        return;
    }
    // The scroll opens after 0.3 s; title and buttons show at 1 s.
    rt::Container* clip = letterClip.get();
    // Makes a getter and setter for one member of the clip rectangle. The setter reads the current
    // rectangle, changes that member and writes it back, so y and height can be tweened side by
    // side. Both hold a plain pointer to the clip, so these tweens must be stopped before
    // letterClip is released.
    auto clipField = [clip](float rt::Rect::*field) {
        return std::make_pair([clip, field] { return clip->clipRect() ? (*clip->clipRect()).*field : 0.0f; },
                              [clip, field](float v) {
                                  rt::Rect r = clip->clipRect().value_or(rt::Rect{});
                                  r.*field = v;
                                  clip->setClipRect(r);
                              });
    };
    tw->delayedCall(
        0.3,
        [tw, clipField] {
            if (!scrollTop || !letterClip) return;
            tw->to(scrollTop, 0.5, rt::TweenVars().prop("y", 65).ease(rt::Ease::sineOut));
            tw->to(scrollBottom, 0.5, rt::TweenVars().prop("y", 530).ease(rt::Ease::sineOut));
            auto [getY, setY] = clipField(&rt::Rect::y);
            tw->to(letterClip, 0.5, rt::TweenVars().prop(getY, setY, -30).ease(rt::Ease::sineOut));
            auto [getH, setH] = clipField(&rt::Rect::height);
            // This tween is registered on the letter although it changes the clip's height, so
            // kill has to stop the letter's tweens as well as the clip's. It ends 1.1 s after the
            // window opens.
            tw->to(letter, 0.8, rt::TweenVars().prop(getH, setH, 600).ease(rt::Ease::sineOut));
        },
        &kDelayKey);
    tw->delayedCall(
        1.0,
        [] {
            if (!container) return;
            for (const char* key : {"widgetNotifMenu", "buttonLeft", "buttonRight"})
                if (auto* o = widget(key)) o->setVisible(true);
        },
        &kDelayKey);
}

void WTradeItem::handleButton(const std::string& id) {
    Global& g = Global::getInstance();
    if (!g.windowManager) return;
    // A refused trade leaves the window open. Ids other than trade and close do nothing.
    if (id == ButtonID::TRADE_BUTTON && !makeTrade()) return;
    if (id == ButtonID::TRADE_BUTTON || id == ButtonID::CLOSE_BUTTON) g.windowManager->hideCurrentActiveWindow();
}

void WTradeItem::kill() {
    Global& g = Global::getInstance();
    if (g.tutorialManager) g.tutorialManager->triggerTutorial("tap_close_button");
    if (auto* tw = rt::TweenEngine::find()) {
        // Stopped first, because a call left over from this opening would find the pieces of the
        // next one and animate them too early.
        tw->killDelayedCallsTo(&kDelayKey);
        for (auto* o : {static_cast<const void*>(scrollTop.get()), static_cast<const void*>(scrollBottom.get()),
                        static_cast<const void*>(letterClip.get()), static_cast<const void*>(letter.get())})
            if (o) tw->killTweensOf(static_cast<const rt::DisplayObject*>(o));
    }
    if (tooltipManager) tooltipManager->cancelTooltip();
    for (auto& c : s_touches) c.disconnect();
    s_touches.clear();
    // Text and background go back to the window, the background with its own texture.
    if (container) {
        // Both must leave the letter before it is removed with disposal further down, or they
        // would go with it.
        for (const char* key : {"widgetBG", "widgetNotifInfo"}) {
            auto it = objectsDictionary.find(key);
            if (it == objectsDictionary.end() || !it->second) continue;
            auto keep = it->second;
            keep->removeFromParent(false);
            container->addChildAt(keep, 0);
        }
        if (auto* bg = dynamic_cast<cImage*>(widget("widgetBG"))) {
            auto atlas = g.windowManager ? g.windowManager->windowAtlas : nullptr;
            if (auto tex = atlas ? atlas->getTexture("widget_BG") : nullptr) {
                bg->setTexture(tex);
                bg->readjustSize();
            }
            // Undoes the 1.05 and 1.2 stretch given in show.
            bg->setScale(1);
        }
    }
    disposeOwn(avaImg);
    disposeOwn(wantedImg);
    disposeOwn(rewardImg);
    disposeOwn(scrollTop);
    disposeOwn(scrollBottom);
    disposeOwn(avaName);
    disposeOwn(tradeInfo);
    disposeOwn(tradeInfo2);
    disposeOwn(amountInfo);
    disposeOwn(amountInfo2);
    if (tooltipManager) tooltipManager->removeFromParent(true);
    tooltipManager.reset();
    // The letter and its clip go last, after the borrowed widgets and the window's own pieces are
    // out of them.
    if (letter) letter->removeFromParent(true);
    if (letterClip) letterClip->removeFromParent(true);
    letter.reset();
    letterClip.reset();
    s_row.reset();
}

// Forgets the pieces without removing them from the display tree, stopping tweens or handing back
// widgets, which is the work of kill. It also restores the two indices, which kill leaves at their
// last values.
void WTradeItem::reset() {
    for (auto& c : s_touches) c.disconnect();
    s_touches.clear();
    avaImg.reset();
    wantedImg.reset();
    rewardImg.reset();
    scrollTop.reset();
    scrollBottom.reset();
    avaName.reset();
    tradeInfo.reset();
    tradeInfo2.reset();
    amountInfo.reset();
    amountInfo2.reset();
    tooltipManager.reset();
    letter.reset();
    letterClip.reset();
    s_row.reset();
    evtIdx = -1;
    avaIdx = 0;
}

}  // namespace game::windows::LevelSelectScreen
