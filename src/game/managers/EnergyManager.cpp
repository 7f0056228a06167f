/*
 * Shows the player's energy as a sliding fill with a text and grants energy for time passed.
 * create builds the display and draws the stored value; setTimeLeft then credits the points earned
 * since the last refill and starts a one-second countdown, which tick carries on. addEnergy,
 * decEnergy and setEnergy save the new value before tweenBar moves the fill towards it. Drawing
 * and timing stop once onDispose has set its flag.
 */
#include "game/managers/EnergyManager.h"

#include "game/LanguageClass.h"
#include "game/TGlobalClass.h"
#include "game/TPlayerData.h"
#include "game/base/cImage.h"
#include "game/base/cTextField.h"
#include "game/managers/CooldownManager.h"
#include "runtime/render/TextureAtlas.h"
#include "runtime/tween/IntervalTimer.h"
#include "runtime/tween/TimerClock.h"
#include "runtime/tween/TweenEngine.h"

#include <algorithm>
#include <cmath>

namespace game {
namespace {

constexpr float kBarRest = 25;  // the part of the fill that stays visible at 0 energy

std::shared_ptr<cImage> image(const std::shared_ptr<rt::TextureAtlas>& atlas, const char* name) {
    auto texture = atlas ? atlas->getTexture(name) : nullptr;
    auto img = cImage::create(texture);
    img->setName(name);
    img->setTouchable(false);
    return img;
}

// Sums are made in long long and held at the limits of int here, so a huge catch-up ends at the
// largest int and doesn't wrap to a negative number.
int clampToInt(long long v) {
    return static_cast<int>(std::clamp<long long>(v, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

}  // namespace

std::shared_ptr<EnergyManager> EnergyManager::create(const std::shared_ptr<rt::TextureAtlas>& atlas,
                                                     bool showRefillText) {
    std::shared_ptr<EnergyManager> m(new EnergyManager());
    m->setName("energyManager");
    m->showRefillText = showRefillText;
    m->build(atlas);
    m->update();
    // Comes last because it adds energy: that moves the bar, which needs the finished children
    // and, through shared_from_this, an owning shared pointer.
    m->setTimeLeft();
    return m;
}

EnergyManager::~EnergyManager() = default;

void EnergyManager::build(const std::shared_ptr<rt::TextureAtlas>& atlas) {
    setTouchable(false);
    energyBar = image(atlas, "energyBar");
    glass = image(atlas, "glass");
    energyIndicator = image(atlas, "energyIndicator");
    m_w = energyBar->width();
    m_clip = rt::Container::create();
    m_clip->setName("energyClip");
    m_clip->setTouchable(false);
    // The clip stays in place while the bar slides left beneath it, so the emptied part disappears
    // at the left edge.
    m_clip->setClipRect(rt::Rect{0, 0, energyBar->width(), energyBar->height()});
    m_clip->addChild(energyBar);
    glass->setPosition(10, 14);
    m_clip->setPosition(glass->x() + 3, glass->y() + 4);
    addChild(m_clip);
    addChild(glass);
    addChild(energyIndicator);

    infoText = cTextField::create(200, 50, "", "brady", 30, 0xFFFFFF);
    infoText->setName("energyText");
    infoText->setPivot(100, 25);
    infoText->setPosition(120, 30);
    infoText->setTouchable(false);
    addChild(infoText);
    countdownText = cTextField::create(200, 50, "--:--", "brady", 22, 0x00FF00);
    countdownText->setName("refillText");
    countdownText->setPivot(100, 25);
    countdownText->setPosition(120, 55);
    countdownText->setTouchable(false);
    countdownText->setVisible(showRefillText);
    addChild(countdownText);
}

// The fill's x for an energy value: 0 when full, -span when empty. With a width of 225 the span is
// 200, so 10 of 20 gives 0.5 * 200 - 200 = -100. A maximum of 0 counts as full, which avoids the
// division.
float EnergyManager::barX(double energy) const {
    const auto& p = TPlayerData::state();
    const double span = m_w - kBarRest;
    const double f = p.maxEnergy != 0 ? energy / p.maxEnergy : 1.0;
    return static_cast<float>(f * span - span);
}

void EnergyManager::update() {
    if (m_disposed) return;
    const auto& p = TPlayerData::state();
    energyBar->setX(barX(p.energy));
    infoText->setText(std::to_string(p.energy) + " / " + std::to_string(p.maxEnergy));
    // The countdown has nothing to announce at full energy, so it is hidden then even if the
    // screen asked for it.
    countdownText->setVisible(showRefillText && p.energy < p.maxEnergy);
}

void EnergyManager::tweenBar(double seconds) {
    if (m_disposed) return;
    auto* engine = rt::TweenEngine::find();
    const float target = barX(TPlayerData::state().energy);
    // Without an engine the bar jumps straight to its new state.
    if (!engine) {
        update();
        return;
    }
    // Weak, so that a running tween doesn't keep the widget alive.
    std::weak_ptr<EnergyManager> weak = std::static_pointer_cast<EnergyManager>(shared_from_this());
    engine->to(energyBar, seconds,
               rt::TweenVars()
                   .prop("x", target)
                   .onUpdate([weak] {
                       auto self = weak.lock();
                       if (!self || self->m_disposed) return;
                       const double span = self->m_w - kBarRest;
                       const int max = TPlayerData::state().maxEnergy;
                       // The reverse of barX, so the number runs along with the fill: x -100 with
                       // a span of 200 and a maximum of 20 gives 100 / 200 * 20 = 10. Adding 0.5
                       // and taking the floor rounds it.
                       const double shown = span > 0 ? (self->energyBar->x() + span) / span * max : max;
                       self->infoText->setText(std::to_string(static_cast<long long>(std::floor(shown + 0.5))) + " / " +
                                               std::to_string(max));
                   })
                   .onComplete([weak] {
                       // Ends on the stored values, which may have changed during the tween.
                       if (auto self = weak.lock()) self->update();
                   }));
}

void EnergyManager::addEnergy(int n) {
    auto& p = TPlayerData::state();
    // Stops at the maximum: 18 of 20 plus 5 gives 20.
    p.energy = clampToInt(std::min<long long>(p.maxEnergy, static_cast<long long>(p.energy) + n));
    TPlayerData::saveVariable(&TPlayerData::State::energy);
    tweenBar(0.5);
}

void EnergyManager::decEnergy(int n) {
    auto& p = TPlayerData::state();
    p.energy = clampToInt(static_cast<long long>(p.energy) - n);
    TPlayerData::saveVariable(&TPlayerData::State::energy);
    tweenBar(1);
}

void EnergyManager::setEnergy(int n) {
    TPlayerData::state().energy = n;
    TPlayerData::saveVariable(&TPlayerData::State::energy);
    tweenBar(1);
}

// Works out what the time away has earned, using its arguments alone. With a step of 3 minutes
// (180000 ms), last 0 and now 400000, that is 2 points; the new last refill is 360000, and 180 -
// 40 = 140 seconds remain to the next point.
EnergyManager::CatchUp EnergyManager::catchUp(double now, double last, double stepMinutes, double drinkEnd) {
    CatchUp c;
    const double step = stepMinutes * 60000;
    // Written as !(step > 0) so that a NaN step is caught as well as zero and negative ones.
    if (!(step > 0) || !std::isfinite(now) || !std::isfinite(last) || now < last) {
        // A clock set back (or nothing sensible to count): no points, the step starts now.
        c.lastRefill = std::isfinite(now) ? now : last;
        c.refillTimer = static_cast<int>(std::trunc(stepMinutes * 60));
        return c;
    }
    // Time before the drink's end earns extra: one point for twenty steps. With 180000 ms steps
    // that takes 3600000 ms.
    if (last < drinkEnd)
        c.drinkPoints = static_cast<long long>(std::trunc((std::min(drinkEnd, now) - last) / step / 20));
    c.points = static_cast<long long>(std::trunc((now - last) / step));
    // The started step is kept, not dropped: the rest of the division moves the last refill back,
    // so those seconds count towards the next point.
    c.lastRefill = now - std::fmod(now - last, step);
    const double spent = std::trunc((now - c.lastRefill) / 1000);
    c.refillTimer = static_cast<int>(std::trunc(stepMinutes * 60 - spent));
    return c;
}

void EnergyManager::setTimeLeft() {
    if (m_disposed) return;
    auto& g = TGlobalClass::state();
    auto& p = TPlayerData::state();
    const double drink = CooldownManager::getCooldown(CooldownManager::ENERGY_DRINK);
    if (drink > 0) {
        // 2.4 minutes a point while the drink lasts. The delayed call sets 3 again when its
        // seconds are over; it touches the global state alone, so it may run after this widget is
        // gone.
        g.EnergyRefillCooldown = 3 - 3 * 0.2;
        if (auto* engine = rt::TweenEngine::find())
            engine->delayedCall(drink, [] { TGlobalClass::state().EnergyRefillCooldown = 3; });
    }
    const auto& cds = p.cooldowns;
    const double drinkStart =
        cds.size() > static_cast<std::size_t>(CooldownManager::ENERGY_DRINK) ? cds[CooldownManager::ENERGY_DRINK] : 0.0;
    // The half hour of the drink's slot in ms. It has to agree with that slot's 0.5 in
    // CooldownManager::COOLDOWNS.
    const double drinkEnd = drinkStart + 0.5 * 3600 * 1000;
    const double now = g.localTime.value_or(0);
    const CatchUp c = catchUp(now, p.lastEnergyRefill, g.EnergyRefillCooldown, drinkEnd);
    addEnergy(clampToInt(c.drinkPoints));
    addEnergy(clampToInt(c.points));
    p.lastEnergyRefill = c.lastRefill;
    TPlayerData::saveVariable(&TPlayerData::State::lastEnergyRefill);
    refillTimer = c.refillTimer;

    // A repeated call must stop the old countdown first, or two would be taking seconds off the
    // same refillTimer.
    if (m_countdown) m_countdown->stop();
    if (auto* clock = rt::TimerClock::find()) {
        m_countdown = std::make_unique<rt::IntervalTimer>(*clock, 1.0);
        // Captures the bare pointer, so the timer must not outlive the widget; onDispose stops and
        // frees it.
        m_countdown->onTick = [this] { tick(); };
        m_countdown->start();
    }
}

void EnergyManager::tick() {
    if (m_disposed) return;
    auto& g = TGlobalClass::state();
    // At 0 a point is paid and the count starts again within the same tick: 3 minutes become 180,
    // then 179, shown as 2m:59s. The refill time is saved too, so that a later catchUp doesn't pay
    // for this step again.
    if (refillTimer <= 0) {
        addEnergy(1);
        refillTimer = static_cast<int>(std::trunc(g.EnergyRefillCooldown * 60));
        TPlayerData::state().lastEnergyRefill = g.localTime.value_or(0);
        TPlayerData::saveVariable(&TPlayerData::State::lastEnergyRefill);
    }
    refillTimer -= 1;
    const int m = std::max(0, refillTimer / 60);
    // The total seconds left, reduced to the part below a minute when written: 125 is shown as
    // 2m:5s.
    const int s = std::max(0, refillTimer);
    countdownText->setText(LanguageClass::Loc("refill") + " " + std::to_string(m) + "m:" + std::to_string(s % 60) +
                           "s");
}

void EnergyManager::onDispose() {
    // Set first, so that a callback arriving during the teardown finds the flag and returns.
    m_disposed = true;
    if (m_countdown) m_countdown->stop();
    m_countdown.reset();
    if (auto* engine = rt::TweenEngine::find()) {
        if (energyBar) engine->killTweensOf(energyBar);
    }
    rt::Container::onDispose();
}

}  // namespace game
