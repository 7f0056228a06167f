/*
 * Runs one slot that asks for hidden items: it takes the front name off the engine's list, slides
 * in with a picture or text, and slides out to fetch the next. tweenIn and tweenOut keep this
 * cycle going, the second calling the first when its tween ends. The static totalActiveCustomers
 * links the slots, and the one that finds nothing left to ask for while no other is active
 * schedules the level's end. Payments go to the engine through payMoney. Delayed work checks
 * m_alive, which onDispose releases.
 */
#include "game/hiddenobject/HOCustomer.h"

#include "game/ConstClass.h"
#include "game/ExtrasID.h"
#include "game/TGlobalClass.h"
#include "game/base/Global.h"
#include "game/base/SoundAsset.h"
#include "game/base/cImage.h"
#include "game/base/cTextField.h"
#include "game/hiddenobject/HOClass.h"
#include "game/hiddenobject/HOSlotRules.h"
#include "game/managers/CooldownManager.h"
#include "game/managers/ScoreManager.h"
#include "game/managers/TimerManager.h"
#include "game/managers/TutorialManager.h"
#include "game/screens/HiddenObjectScreen.h"
#include "runtime/display/FragmentFilter.h"
#include "runtime/render/Texture.h"
#include "runtime/tween/TweenEngine.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace game {
namespace {

// The four halves of a picture, in the order top, bottom, left, right (u, v, width, height).
constexpr float kHalves[4][4] = {{0, 0, 1, 0.5f}, {0, 0.5f, 1, 0.5f}, {0, 0, 0.5f, 1}, {0.5f, 0, 0.5f, 1}};

void playSFX(const std::string& name) {
    if (auto* g = Global::find(); g && g->_soundAsset) g->_soundAsset->playSFX(name);
}

}  // namespace

HOCustomerPtr HOCustomer::create(HOClass& engine, int idx) {
    HOCustomerPtr c(new HOCustomer());
    // A plain pointer that does not own the engine; onDispose sets it back to null.
    c->_HOClass = &engine;
    c->idx = idx;
    // Names count from 0 and idx from 1, so idx 1 becomes "slot0".
    c->setName("slot" + std::to_string(idx - 1));
    c->itemWantedImage = cImage::create(rt::Texture::empty());
    c->itemWantedImage->setTouchable(false);
    c->itemWantedImage->setPosition(kPictureX, kPictureY);
    c->addChild(c->itemWantedImage);
    const HOOptions& o = HOClass::options();
    // The text field exists only in these modes, so code that uses it must test for null. Its
    // pivot is half of 125 by 65, which centres it where the picture sits.
    if (o.useText || o.randomSearchMode) {
        c->itemWantedText = cTextField::create(125, 65, "", "amble", 20, 0xFFFFFF);
        c->itemWantedText->setHAlign(rt::HAlign::Center);
        c->itemWantedText->setVAlign(rt::VAlign::Center);
        c->itemWantedText->setPivot(62.5f, 32.5f);
        c->itemWantedText->setPosition(kPictureX, kPictureY);
        c->itemWantedText->setTouchable(false);
        c->addChild(c->itemWantedText);
    }
    // Not added to the slot here; showCoinsGot attaches it to the game screen. That is why
    // onDispose has to remove and dispose of it separately.
    c->moneyGotText = cTextField::create(200, 150, "", "brady", 25, 0xFFFF00);
    c->moneyGotText->setVisible(false);
    c->moneyGotText->setTouchable(false);
    // Every new slot resets the shared counter, so create all slots before the first one slides
    // in.
    totalActiveCustomers = 0;
    return c;
}

// Joins the names with commas: "key" and "cup" give "key, cup", and an empty list gives an empty
// text.
std::string HOCustomer::displayText() const {
    std::string text;
    for (const std::string& name : itemsWanted) text += (text.empty() ? "" : ", ") + name;
    return text;
}

void HOCustomer::fitImageToCust(rt::Image& image) {
    // Rotation and scale are cleared first so that the fit starts from the plain picture and not
    // from the previous item's values.
    image.setRotation(0);
    image.setScale(1);
    const HOSlotRules::Fit f = HOSlotRules::fitImage(image.imageWidth(), image.imageHeight());
    if (f.rotated) image.setRotation(-std::numbers::pi_v<float> / 2);
    image.setScale(f.scale);
}

void HOCustomer::tweenIn(double delay) {
    HOClass& engine = *_HOClass;
    HiddenObjectScreen& screen = engine.screen();
    const bool timesUp = screen.timerManager && screen.timerManager->timer().timesUp;
    if (timesUp || engine.listedItems.empty()) {
        // Only a slot that finds no other still active schedules the end; the rest stay out. The
        // call is keyed to this slot, so disposing of the slot cancels it.
        if (totalActiveCustomers == 0) {
            std::weak_ptr<int> alive = m_alive;
            rt::TweenEngine::current().delayedCall(
                1.0,
                [alive, &engine] {
                    if (!alive.expired()) engine.levelEnded();
                },
                this);
        }
        return;
    }
    money = TGlobalClass::getMoneyModifier();
    ++totalActiveCustomers;
    const std::string first = engine.listedItems.front();
    itemsWanted.push_back(first);
    cImage& picture = *itemWantedImage;
    // The picture object is reused for each item, so rotation, scale, tint and filter from the
    // last one have to be undone here.
    picture.setRotation(0);
    picture.setScale(1);
    picture.setColor(0xFFFFFF);
    picture.setFilter(nullptr);
    itemWantedImageWidthScale = itemWantedImageHeightScale = 1;
    const HOObject& record = engine.hoItems[first];
    const int n = static_cast<int>(record.items.size());
    // Items made of several pieces get their own rate from slotMoney; a single piece keeps the
    // plain modifier.
    if (n > 1) money = HOSlotRules::slotMoney(money, n);
    if (!record.items.empty()) picture.setTexture(record.items.front()->texture());
    engine.listedItems.erase(engine.listedItems.begin());
    // The size must follow the new texture before the pivot is taken from it, or the picture would
    // turn and scale around the wrong point.
    picture.readjustSize();
    picture.setPivot(picture.imageWidth() / 2, picture.imageHeight() / 2);
    const HOOptions& o = HOClass::options();
    // This slot takes all remaining names, so any other slot then finds the list empty. With
    // twelve names listed, the first is already in itemsWanted, eleven follow, and
    // totalItemsWanted is 12.
    if (o.allItemsTo1Customer) {
        for (const std::string& name : engine.listedItems) itemsWanted.push_back(name);
        engine.listedItems.clear();
        totalItemsWanted = static_cast<int>(itemsWanted.size());
    } else {
        totalItemsWanted = 1;
    }
    // Marks every image of each wanted name with this slot's idx, which ties the scene's items to
    // the slot asking for them.
    for (const std::string& name : itemsWanted)
        for (const HOImagePtr& item : engine.hoItems[name].items) item->custIndex = idx;
    // Has to measure the whole picture, so it runs before the half mode swaps the texture.
    fitImageToCust(picture);

    const TGlobalClass::State& g = TGlobalClass::state();
    // Express mode draws a number for presentation to choose from; the other modes pass 0.
    const int r = g.HOGameMode == ConstClass::EXPRESS_MODE ? TGlobalClass::RandomRange(1, 3) : 0;
    const bool pictureBelongs = !o.useText || o.randomSearchMode;
    bool pictureShown = pictureBelongs;
    bool textShown = false;
    switch (HOSlotRules::presentation(g.HOSearchMode, o.useText, r)) {
        case HOSlotRules::Show::Picture: break;
        case HOSlotRules::Show::Silhouette: picture.setColor(0x000000); break;
        case HOSlotRules::Show::Negative:
            // Created on first use and kept by the engine, so all slots share one filter.
            if (!engine.invertFilter) engine.invertFilter = rt::FragmentFilter::inverted();
            picture.setFilter(engine.invertFilter);
            break;
        case HOSlotRules::Show::Half: updateHalfPicture(); break;
        case HOSlotRules::Show::Text:
            pictureShown = false;
            textShown = true;
            updateWantedText();
            break;
        case HOSlotRules::Show::Plain: textShown = itemWantedText != nullptr && !pictureBelongs; break;
    }
    picture.setVisible(pictureShown);
    // Remembered for tweenOut, which slides the found item along only when the picture was
    // showing.
    m_pictureShown = pictureShown;
    if (itemWantedText) itemWantedText->setVisible(textShown);

    std::weak_ptr<int> alive = m_alive;
    auto self = std::static_pointer_cast<HOCustomer>(this->self());
    rt::TweenEngine::current().to(
        self, kSlideSeconds,
        rt::TweenVars().prop("x", HiddenObjectScreen::UI_BG_offset).delay(delay).onComplete([alive, this] {
            if (!alive.expired()) arrived();
        }));
}

void HOCustomer::arrived() {
    HiddenObjectScreen& screen = _HOClass->screen();
    if (!screen.ready) return;
    if (screen.timerManager) {
        // Ends the pause that tweenOut starts in express mode, where each arriving item also gets
        // a fresh timer.
        screen.timerManager->timer().paused = false;
        if (TGlobalClass::state().HOGameMode == ConstClass::EXPRESS_MODE) screen.timerManager->resetTimer();
    }
    if (auto* g = Global::find(); g && g->tutorialManager) g->tutorialManager->triggerTutorial("customer_in");
}

void HOCustomer::tweenOut(std::shared_ptr<HOImage> itemToRemove, bool missed) {
    HiddenObjectScreen& screen = _HOClass->screen();
    if (!screen.ready) return;
    if (TGlobalClass::state().HOGameMode == ConstClass::EXPRESS_MODE && screen.timerManager)
        screen.timerManager->timer().paused = true;
    rt::TweenEngine& tweens = rt::TweenEngine::current();
    // The item is not a child of the slot, so it gets a tween of its own. The same delay and
    // duration, and an end point offset by the picture's place, keep it level with the slot.
    if (itemToRemove && m_pictureShown)
        tweens.to(itemToRemove, kSlideSeconds, rt::TweenVars().prop("x", kOffX + kPictureX).delay(1.0));
    std::weak_ptr<int> alive = m_alive;
    auto self = std::static_pointer_cast<HOCustomer>(this->self());
    tweens.to(self, kSlideSeconds,
              rt::TweenVars().prop("x", kOffX).delay(1.0).onComplete([alive, this, itemToRemove, missed] {
                  if (alive.expired()) return;
                  // Both counters change before tweenIn: it tests for zero active slots, and
                  // levelEnded later reads customersServed. A slot with names left over, or one
                  // that was missed, is not counted as served.
                  --totalActiveCustomers;
                  if (itemsWanted.empty() && !missed) ++_HOClass->customersServed;
                  tweenIn();
                  if (itemToRemove) {
                      itemToRemove->removeFromParent();
                      itemToRemove->dispose();
                  }
              }));
}

void HOCustomer::updateWantedText() {
    if (!itemWantedText || itemsWanted.empty()) return;
    const std::string& name = itemsWanted.front();
    // Uses find and not the index operator, so an unknown name counts as 0 pieces and adds no
    // record.
    auto it = _HOClass->hoItems.find(name);
    const int left = it == _HOClass->hoItems.end() ? 0 : static_cast<int>(it->second.items.size());
    const std::string text =
        HOSlotRules::wantedText(name, left, totalItemsWanted, static_cast<int>(itemsWanted.size()));
    itemWantedText->setText(HOSlotRules::searchText(text, TGlobalClass::state().HOSearchMode));
}

void HOCustomer::updateHalfPicture() {
    cImage& picture = *itemWantedImage;
    itemWantedImageWidthScale = itemWantedImageHeightScale = 1;
    const rt::TexturePtr whole = picture.texture();
    if (!whole) return;
    const float w = picture.imageWidth(), h = picture.imageHeight();
    // Picks a row of kHalves: 0 and 1 are the top and bottom halves, 2 and 3 the left and right.
    const int k = TGlobalClass::RandomRange(0, 3);
    const float* half = kHalves[k];
    // That half of the item, stretched over the whole picture, then halved on its axis.
    picture.setTexture(rt::Texture::sub(whole, {half[0] * whole->width(), half[1] * whole->height(),
                                                half[2] * whole->width(), half[3] * whole->height()}));
    // For an 80 by 60 picture and its bottom half, the 80 by 30 cut is first stretched to 80 by
    // 60, then halved in height to its true proportions. The matching scale field keeps the 2 that
    // reverses this.
    picture.setSize(w, h);
    if (k < 2) {
        picture.setScaleY(picture.scaleY() / 2);
        itemWantedImageHeightScale = 2;
    } else {
        picture.setScaleX(picture.scaleX() / 2);
        itemWantedImageWidthScale = 2;
    }
}

void HOCustomer::showCoinsGot() {
    playSFX("coin_found_" + std::to_string(TGlobalClass::CosmeticRange(1, 2)) + "_V2");
    cTextField& text = *moneyGotText;
    const float startY = y();
    text.setY(startY);
    text.setFontSize(40);
    rt::TweenEngine& tweens = rt::TweenEngine::current();
    // A payment may arrive while the last one is still rising; its completion would hide the new
    // text.
    tweens.killTweensOf(moneyGotText);
    if (auto* g = Global::find(); g && g->_gameS) g->_gameS->addChild(moneyGotText);
    text.setVisible(true);
    // The double-coins amulet doubles the slot's money and its chain bonus.
    const int factor = CooldownManager::getCooldown(CooldownManager::GOLD) > 0 ? 2 : 1;
    // With money 10 and the amulet running, 20 is paid, and a chain bonus of 3 becomes 6, so the
    // engine receives 26.
    const int paid = money * factor;
    // Raised before the bonus is worked out, so the first payment counts as chain 1. From 2 on,
    // the text also drops from size 40 to 25.
    ++chainBonus;
    const int modifier = TGlobalClass::getMoneyModifier();
    const int bonus = HOSlotRules::chainBonus(chainBonus, modifier) * factor;
    if (chainBonus > 1) text.setFontSize(25);
    text.setText(HOSlotRules::paymentText(paid, chainBonus, bonus));
    _HOClass->payMoney(paid + bonus);
    std::weak_ptr<cTextField> weak = moneyGotText;
    tweens.to(moneyGotText, 1.0,
              rt::TweenVars().prop("y", startY - 50).ease(rt::Ease::expoOut).onComplete([weak, startY] {
                  if (auto t = weak.lock()) {
                      t->setY(startY);
                      t->setVisible(false);
                  }
              }));
}

void HOCustomer::onDispose() {
    // Tweens and delayed calls are stopped while the slot is still whole. Releasing m_alive
    // afterwards turns away any callback that still runs.
    if (auto* e = rt::TweenEngine::find()) {
        e->killTweensOf(this);
        e->killDelayedCallsTo(this);
        if (moneyGotText) e->killTweensOf(moneyGotText);
    }
    m_alive.reset();
    if (moneyGotText) {
        moneyGotText->removeFromParent();
        moneyGotText->dispose();
    }
    itemsWanted.clear();
    // From here on tweenIn, tweenOut and the other methods that use the engine must not be called,
    // since they do not test this pointer.
    _HOClass = nullptr;
    rt::Container::onDispose();
}

}  // namespace game
