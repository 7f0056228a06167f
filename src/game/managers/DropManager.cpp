/*
 * Takes a pickup from its fall to its payout: drop puts an icon on the game screen, collect sends
 * it to its bar, arrive credits the waiting amount and remove clears the icon away. A bool picks
 * energy or experience, and with it the icon, flying flag, touch link and timing. The host
 * supplies the bars and the trail and says whether it is ready to be paid. Callbacks hold a weak
 * reference to m_alive, so they do nothing after disposeImages or the end of the manager.
 */
#include "game/managers/DropManager.h"

#include "game/TPlayerData.h"
#include "game/base/Global.h"
#include "game/base/SoundAsset.h"
#include "game/base/cImage.h"
#include "game/managers/BarScreen.h"
#include "game/managers/EnergyManager.h"
#include "game/managers/ExperienceManager.h"
#include "game/managers/TutorialManager.h"
#include "game/managers/WindowManager.h"
#include "runtime/input/TouchEvent.h"
#include "runtime/render/TextureAtlas.h"
#include "runtime/tween/TweenEngine.h"

#include <cmath>
#include <numbers>

namespace game {
namespace {

// fallToY is where the icon comes to rest. autoCollect counts seconds from the drop, not from the
// landing: energy with 3 lies still for about 2 seconds after its fall of 1.
struct PickupKind {
    const char* name;
    const char* dropSound;
    const char* collectSound;
    float startX;
    float fallToY;
    double autoCollect;
};
constexpr PickupKind kEnergy{"energy", "collect_energy", "collect_energy_V2", 500, 350, 3};
constexpr PickupKind kExp{"exp", "collect_exp", "collect_exp_V2", 550, 380, 5};

const PickupKind& pickupKind(bool energy) { return energy ? kEnergy : kExp; }

void play(const char* sound) {
    if (auto* g = Global::find(); g && g->_soundAsset) g->_soundAsset->playSFX(sound);
}

}  // namespace

DropManager::DropManager(BarScreen& host) : m_host(host) {}

DropManager::~DropManager() { disposeImages(); }

void DropManager::dropEnergy() { drop(true); }
void DropManager::dropExp() { drop(false); }
void DropManager::collectEnergy() { collect(true); }
void DropManager::collectExp() { collect(false); }

void DropManager::drop(bool energy) {
    auto& icon = energy ? energyImg : expImg;
    // A second drop while an icon is out is ignored. Nothing is lost by it, as the amount is read
    // on arrival and includes what was added meanwhile.
    if (icon) return;
    auto* g = Global::find();
    if (!g || !g->_gameS) return;
    const PickupKind& s = pickupKind(energy);
    play(s.dropSound);
    rt::TexturePtr texture;
    if (g->windowManager && g->windowManager->windowAtlas) texture = g->windowManager->windowAtlas->getTexture(s.name);
    icon = cImage::create(texture);
    icon->setName(s.name);
    // The pivot in the middle lets the icon spin about its own centre in flight.
    icon->setPivot(icon->width() / 2, icon->height() / 2);
    // The wide padding stretches the touch area far beyond the picture, so a tap need not hit the
    // icon.
    icon->setPaddingX(1200);
    icon->setPaddingY(800);
    icon->setPosition(s.startX, 100);
    g->_gameS->addChild(icon);
    (energy ? tweeningEnergy : tweeningExp) = false;

    std::weak_ptr<int> alive = m_alive;
    auto& link = energy ? m_energyTouch : m_expTouch;
    link = icon->addEventListener(rt::EventType::Touch, [this, energy, alive](rt::Event& e) {
        if (alive.expired()) return;
        auto* te = dynamic_cast<rt::TouchEvent*>(&e);
        // The icon is read from the member, not captured: a shared pointer inside its own listener
        // would keep the icon alive.
        const auto& ic = energy ? energyImg : expImg;
        if (te && ic && te->getTouch(ic.get(), rt::TouchPhase::Began)) collect(energy);
    });
    auto* engine = rt::TweenEngine::find();
    // Without an engine there is neither fall nor timeout; the icon waits at its start for a tap.
    if (!engine) return;
    engine->to(icon, 1, rt::TweenVars().prop("y", s.fallToY).ease(rt::Ease::bounceOut));
    // The member's address is the key of the timeout. Energy and experience have different ones,
    // so cancelling one leaves the other running.
    const void* key = energy ? static_cast<const void*>(&energyImg) : static_cast<const void*>(&expImg);
    engine->delayedCall(
        s.autoCollect,
        [this, energy, alive] {
            if (!alive.expired()) collect(energy);
        },
        key);
}

void DropManager::collect(bool energy) {
    // A copy, not a reference: remove resets the member while arrive is still working with this
    // icon.
    auto icon = energy ? energyImg : expImg;
    bool& flying = energy ? tweeningEnergy : tweeningExp;
    // The flag first: a tap and the timeout in one frame start one flight.
    if (!icon || flying) return;
    flying = true;
    const PickupKind& s = pickupKind(energy);
    play(s.collectSound);
    auto* engine = rt::TweenEngine::find();
    if (engine)
        engine->killDelayedCallsTo(energy ? static_cast<const void*>(&energyImg) : static_cast<const void*>(&expImg));

    rt::DisplayObject* widget = energy ? static_cast<rt::DisplayObject*>(m_host.energyWidget())
                                       : static_cast<rt::DisplayObject*>(m_host.expWidget());
    // The flight ends 30 right of and below the bar's origin: a bar at x 200 gives 230. Without a
    // bar the icon's own place is the base.
    const float tx = (widget ? widget->x() : icon->x()) + 30;
    const float ty = (widget ? widget->y() : icon->y()) + 30;
    m_host.trailStart(icon->x(), icon->y());
    std::weak_ptr<int> alive = m_alive;
    // With no engine to fly the icon, the payout happens at once.
    if (!engine) {
        arrive(energy, icon);
        return;
    }
    std::weak_ptr<cImage> weakIcon = icon;
    engine->to(icon, 1,
               rt::TweenVars()
                   .prop("x", tx)
                   .prop("y", ty)
                   .prop("rotation", static_cast<float>(2 * std::numbers::pi))
                   .ease(rt::Ease::sineOut)
                   .onUpdate([this, alive, weakIcon] {
                       auto ic = weakIcon.lock();
                       if (!alive.expired() && ic) m_host.trailMove(ic->x(), ic->y());
                   })
                   .onComplete([this, energy, alive, weakIcon] {
                       auto ic = weakIcon.lock();
                       if (!alive.expired() && ic) arrive(energy, ic);
                   }));
}

void DropManager::arrive(bool energy, const std::shared_ptr<cImage>& icon) {
    // Only the icon that is out pays (an icon removed meanwhile has already paid or was dropped).
    if (icon != (energy ? energyImg : expImg)) return;
    auto& p = TPlayerData::state();
    // If the host isn't ready, nothing is credited and the amount stays in the profile; the host
    // still hears of the landing below.
    if (m_host.hostReady()) {
        m_host.trailPause();
        if (energy) {
            const int amount = p.accumulatedEnergy;
            // The waiting amount is cleared and saved before it is credited. With 7 waiting, the
            // store drops to 0 first and then the bar gets 7, so a payout started from inside
            // addEnergy would find nothing.
            p.accumulatedEnergy = 0;
            TPlayerData::saveVariable(&TPlayerData::State::accumulatedEnergy);
            if (auto* w = m_host.energyWidget()) w->addEnergy(amount);
        } else {
            const int amount = p.accumulatedExp;
            p.accumulatedExp = 0;
            TPlayerData::saveVariable(&TPlayerData::State::accumulatedExp);
            if (auto* w = m_host.expWidget()) w->addExp(amount);
            if (auto* g = Global::find(); g && g->tutorialManager) g->tutorialManager->triggerTutorial("add_exp");
        }
        remove(energy);
    }
    m_host.pickupLanded(energy);
}

// Callbacks are cut off before the icon goes, so none of them meets a disposed icon. Calling it
// with no icon out is harmless. The flying flag is left as it is; drop clears it for the next
// icon.
void DropManager::remove(bool energy) {
    auto& icon = energy ? energyImg : expImg;
    (energy ? m_energyTouch : m_expTouch).disconnect();
    if (auto* engine = rt::TweenEngine::find()) {
        engine->killDelayedCallsTo(energy ? static_cast<const void*>(&energyImg) : static_cast<const void*>(&expImg));
        if (icon) engine->killTweensOf(icon);
    }
    if (icon) {
        icon->removeFromParent();
        icon->dispose();
    }
    icon.reset();
}

void DropManager::disposeImages() {
    remove(true);
    remove(false);
    // The old token dies here and with it the weak references of earlier callbacks, while the new
    // one lets the manager drop again.
    m_alive = std::make_shared<int>(0);
}

}  // namespace game
