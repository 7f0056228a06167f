/*
 * Shows the stamp card as a panel that grows out of a button and shrinks back towards it. build
 * lays the card out once from the player's saved state; each open then moves the panel to the
 * button, starts the growth and calls show to clear slots that a redemption emptied. A press on
 * the card's button closes an unfilled card, while a full one goes through StampCardRules for the
 * payout and closes after the reward text has risen. Presses and taps outside both end in hide,
 * which also tells the owner through its callbacks.
 */
#include "game/managers/StampManager.h"

#include "game/LanguageClass.h"
#include "game/TGlobalClass.h"
#include "game/TPlayerData.h"
#include "game/base/Global.h"
#include "game/base/SoundAsset.h"
#include "game/base/cButton.h"
#include "game/base/cImage.h"
#include "game/base/cQuad.h"
#include "game/base/cTextField.h"
#include "game/managers/StampCardRules.h"
#include "game/utilities/WrapperClass.h"
#include "runtime/core/Json.h"
#include "runtime/input/TouchEvent.h"
#include "runtime/render/TextureAtlas.h"
#include "runtime/tween/TweenEngine.h"

namespace game {

namespace {

constexpr std::uint32_t kWhite = 0xFFFFFF, kGreen = 0x00FF00, kYellow = 0xFFFF00;
constexpr float kOpenSeconds = 0.3f, kRiseSeconds = 1.5f, kRise = 40;

// The pivot sits in the middle of the box, so x and y give the text's centre. Touch is off so that
// a label does not take a tap meant for what it covers, as the reward text does over the button.
std::shared_ptr<cTextField> centredText(const std::string& name, float w, float h, const std::string& text, float size,
                                        std::uint32_t color, float x, float y) {
    auto t = cTextField::create(w, h, text, "brady", size, color);
    t->setName(name);
    t->setPivot(w / 2, h / 2);
    t->setPosition(x, y);
    t->setTouchable(false);
    return t;
}

void playSound(const std::string& name) {
    if (auto* g = Global::find(); g && g->_soundAsset) g->_soundAsset->playSFX(name);
}

}  // namespace

std::shared_ptr<StampManager> StampManager::create(std::shared_ptr<rt::TextureAtlas> atlas) {
    std::shared_ptr<StampManager> m(new StampManager());
    m->setName("stampManager");
    m->build(atlas);
    // Pivot and position are the same point, so the panel scales about its centre and, at full
    // size, children keep the coordinates build gives them. Scale 0 leaves it closed until open.
    m->setPivot(512, 300);
    m->setPosition(512, 300);
    m->setScale(0);
    return m;
}

void StampManager::build(const std::shared_ptr<rt::TextureAtlas>& atlas) {
    // Falls back to the empty texture when the atlas is null or has no such name.
    auto texture = [&atlas](const char* name) {
        rt::TexturePtr t = atlas ? atlas->getTexture(name) : nullptr;
        return t ? t : TGlobalClass::EMPTY_TEXTURE();
    };
    // Added first, so it lies behind the card and receives the taps that miss it; alpha 0 keeps it
    // unseen.
    m_outside = cQuad::create(1024, 600, 0x000000);
    m_outside->setName("stampOutside");
    m_outside->setAlpha(0);
    addChild(m_outside);
    m_outsideTouch = m_outside->on<rt::TouchEvent>(rt::EventType::Touch, [this](rt::TouchEvent& e) {
        if (!e.getTouch(m_outside.get(), rt::TouchPhase::Began)) return;
        if (isOpen() && btn) btn->setEnabled(false);
        hide();
    });

    auto bg = cImage::create(texture("stamp_widget"));
    bg->setName("bg");
    bg->setPivot(bg->width() / 2, bg->height() / 2);
    bg->setPosition(512, 300);
    addChild(bg);
    addChild(centredText("stampTitle", 250, 50, "STAMP CARD", 35, kWhite, 512, 200));
    // The card's font runs wider than the line's box was drawn for: a smaller size keeps its
    // three lines clear of the title.
    addChild(centredText("stampInfo", 400, 100, "Collect Quillfen Logos from Hidden Object Scenes and redeem for coins",
                         23, kWhite, 512, 255));

    const auto& p = TPlayerData::state();
    const int stamped = StampCardRules::stampsShown(p.currentCardLogoCollected);
    for (int i = 0; i < StampCardRules::kSlots; ++i) {
        const auto slot = static_cast<std::size_t>(i);
        const float x = 310 + 100.0f * static_cast<float>(i);
        // Images are made just for the stamps held now; the other entries of stampAr stay null,
        // which show and stateJson check for. With 3 logos, stamps stand at x 310, 410 and 510.
        if (i < stamped) {
            auto stamp = cImage::create(texture("stamp"));
            stamp->setName("stampAr_" + std::to_string(i));
            stamp->setPivot(stamp->width() / 2, stamp->height() / 2);
            stamp->setPosition(x, 353);
            stamp->setTouchable(false);
            addChild(stamp);
            stampAr[slot] = stamp;
        }
        // Added after the stamp so that the number is drawn on top of it.
        txtAr[slot] = centredText("txtAr_" + std::to_string(i), 40, 40,
                                  std::to_string(StampCardRules::stampNumber(p.stampCardLevel, i)), 22,
                                  i < p.currentCardLogoCollected ? kGreen : kWhite, x + 2, 353);
        addChild(txtAr[slot]);
    }

    rt::TexturePtr blue = texture("blue_button");
    btn = cButton::create(blue, "Redeem", "brady", 30, kWhite);
    btn->setName("btn");
    btn->setPivot(blue->width() / 2, blue->height() / 2);
    btn->setPosition(512, 450);
    if (p.currentCardLogoCollected < StampCardRules::kSlots) btn->setText(LanguageClass::Loc("Close"));
    addChild(btn);
    m_buttonLink = btn->addEventListener(rt::EventType::Triggered, [this](rt::Event&) { pressButton(); });

    stampRewardText = centredText("stampRewardText", 250, 50, "", 32, kYellow, 512, 450);
    stampRewardText->setVisible(false);
    addChild(stampRewardText);
}

rt::Point StampManager::home() const { return buttonPoint ? buttonPoint() : rt::Point{512, 300}; }

void StampManager::open() {
    if (disposed()) return;
    // Asked for at each opening, so the panel starts from wherever the button is now.
    const rt::Point from = home();
    if (btn) btn->setEnabled(true);
    setPosition(from.x, from.y);
    setScale(0);
    // Moves the panel to the end of its layer's children, in front of its siblings.
    if (Container* layer = parent()) layer->setChildIndex(this, layer->numChildren() - 1);
    if (auto* tw = rt::TweenEngine::find())
        tw->to(self(), kOpenSeconds, rt::TweenVars().prop("scale", 1).prop("x", kOpenX).prop("y", kOpenY));
    show();
}

void StampManager::show() {
    const auto& p = TPlayerData::state();
    // Starts at the first empty slot. After a first redemption the count is 0 and the level 1, so
    // stamped slots lose their image and are renumbered 6 to 10; with a full card the loop does
    // not run.
    for (int i = std::max(0, p.currentCardLogoCollected); i < StampCardRules::kSlots; ++i) {
        const auto slot = static_cast<std::size_t>(i);
        if (!stampAr[slot]) continue;
        stampAr[slot]->setVisible(false);
        txtAr[slot]->setColor(kWhite);
        txtAr[slot]->setText(std::to_string(StampCardRules::stampNumber(p.stampCardLevel, i)));
    }
    if (btn && p.currentCardLogoCollected < StampCardRules::kSlots) btn->setText(LanguageClass::Loc("Close"));
}

void StampManager::pressButton() {
    if (disposed()) return;
    // Blocks a second press while the panel closes or the reward text rises; open enables the
    // button again.
    if (isOpen() && btn) btn->setEnabled(false);
    if (!StampCardRules::full()) {
        hide();
        return;
    }
    redeem();
}

void StampManager::redeem() {
    const int coins = StampCardRules::redeem();
    // A full card still pays 0 once every card has been redeemed, so the panel just closes.
    if (coins == 0) {
        hide();
        return;
    }
    WrapperClass::LogEvent("got stamp card prize");
    stampRewardText->setText(LanguageClass::Loc("Coins") + " + " + std::to_string(coins));
    // The text starts over the button and rises by kRise, from y 450 to 410.
    stampRewardText->setPosition(btn->x(), btn->y());
    stampRewardText->setVisible(true);
    if (auto* tw = rt::TweenEngine::find()) {
        // The tween holds a weak pointer, so it does not keep the panel alive, and the callback
        // does nothing if the panel is gone or disposed.
        std::weak_ptr<StampManager> weak = std::static_pointer_cast<StampManager>(self());
        tw->to(stampRewardText, kRiseSeconds,
               rt::TweenVars().prop("y", btn->y() - kRise).ease(rt::Ease::expoOut).onComplete([weak] {
                   auto m = weak.lock();
                   if (!m || m->disposed()) return;
                   m->stampRewardText->setVisible(false);
                   m->hide();
               }));
    }
    playSound("logo_collect");
}

void StampManager::hide() {
    if (disposed()) return;
    playSound("logo_stamp_" + std::to_string(TGlobalClass::RandomRange(1, 3)));
    // Called even when the panel is not open; after a redemption this is when the owner hears that
    // its counters changed.
    if (refreshCounters) refreshCounters();
    if (isOpen()) {
        const rt::Point to = home();
        if (auto* tw = rt::TweenEngine::find())
            tw->to(self(), kOpenSeconds, rt::TweenVars().prop("scale", 0).prop("x", to.x).prop("y", to.y));
    }
    // Tested on every hide, so once all cards are redeemed the callback runs again at each later
    // closing.
    if (StampCardRules::allCollected() && allCollected) allCollected();
}

rt::Json StampManager::stateJson() const {
    rt::Json j = rt::Json::object();
    j.set("open", isOpen());
    j.set("x", x());
    j.set("y", y());
    j.set("scale", scaleX());
    int shown = 0;
    rt::Json numbers = rt::Json::array();
    for (std::size_t i = 0; i < txtAr.size(); ++i) {
        // Counts the images on view, not the saved logos, so the figure tells what the player
        // sees.
        if (stampAr[i] && stampAr[i]->visible()) ++shown;
        rt::Json n = rt::Json::object();
        n.set("text", txtAr[i] ? txtAr[i]->text() : std::string());
        n.set("color", txtAr[i] ? static_cast<double>(txtAr[i]->color()) : 0.0);
        numbers.push(n);
    }
    j.set("stampsShown", shown);
    j.set("numbers", numbers);
    j.set("buttonCaption", btn ? btn->text() : std::string());
    j.set("buttonEnabled", btn && btn->enabled());
    j.set("rewardText", stampRewardText && stampRewardText->visible() ? stampRewardText->text() : std::string());
    return j;
}

void StampManager::onDispose() {
    m_outsideTouch.disconnect();
    m_buttonLink.disconnect();
    if (auto* tw = rt::TweenEngine::find()) {
        tw->killTweensOf(this);
        // The reward text is a tween target of its own, so killing the panel's tweens would leave
        // its rise running.
        if (stampRewardText) tw->killTweensOf(stampRewardText.get());
    }
    // Drops the owner's callbacks along with whatever they captured.
    buttonPoint = nullptr;
    refreshCounters = nullptr;
    allCollected = nullptr;
    rt::Container::onDispose();
}

}  // namespace game
