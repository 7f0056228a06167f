/*
 * Shows the result of a finished drop game and lets the player go to the throne room or spend 10
 * energy on the next level. show() opens the window and adds the plaque, energy bar, tip, hidden
 * "-10" text and particle. Next Level takes the energy, flies the particle from the bar to the
 * right button, lets the text rise there and then fades to the hidden-object screen. These steps
 * are chained by callbacks on static members, so kill() has to cancel them before it releases the
 * objects.
 */
#include "game/windows/Match3Screen/WLevelComplete.h"

#include "game/ButtonID.h"
#include "game/LanguageClass.h"
#include "game/TPlayerData.h"
#include "game/base/Global.h"
#include "game/base/SoundAsset.h"
#include "game/base/cButton.h"
#include "game/base/cImage.h"
#include "game/base/cTextField.h"
#include "game/managers/EnergyManager.h"
#include "game/managers/QuestManager.h"
#include "game/managers/WindowData.h"
#include "game/managers/WindowManager.h"
#include "game/utilities/WrapperClass.h"
#include "game/windows/AllScreen/WNotEnoughEnergy.h"
#include "game/windows/HiddenObjectScreen/ResultWindowParts.h"
#include "game/windows/Match3Screen/Match3Results.h"
#include "runtime/assets/AssetStore.h"
#include "runtime/display/AnimationClock.h"
#include "runtime/display/Container.h"
#include "runtime/particles/ParticleConfig.h"
#include "runtime/particles/ParticleSystem.h"
#include "runtime/tween/TweenEngine.h"
#include "runtime/xml/XmlDocument.h"

#include <optional>

namespace game::windows::Match3Screen {

using Parts = HiddenObjectScreen::ResultWindowParts;

namespace {

std::shared_ptr<cButton> button(const char* key) {
    auto it = WLevelComplete::objectsDictionary.find(key);
    return it == WLevelComplete::objectsDictionary.end() ? nullptr : std::dynamic_pointer_cast<cButton>(it->second);
}

// The energy bar's centre on the title plaque.
constexpr float kBarX = 512, kBarY = 45;

// Null when the asset manager, the XML or a valid configuration is missing. The window works
// without the effect, since handleButton() then waits for the same time instead.
std::shared_ptr<rt::ParticleSystem> makeEnergyParticle() {
    Global* g = Global::find();
    if (!g || !g->assetManager) return nullptr;
    rt::XmlPtr xml = g->assetManager->getXml("star_ps");
    std::optional<rt::ParticleConfig> config = xml ? rt::ParticleConfig::parse(xml->root()) : std::nullopt;
    if (!config) return nullptr;
    auto ps = rt::ParticleSystem::create(*config, g->assetManager->getTexture("star_ps_tex"));
    ps->setName("energyParticle");
    ps->config().emitAngleVariance = 3;
    ps->config().speed = 70;
    ps->config().startColorVariance = rt::ParticleColor::fromRgb(0xFFFFFF, 0);
    // The clock drives the particles, and kill() must take the system off it again.
    rt::AnimationClock::current().add(ps);
    return ps;
}

}  // namespace

void WLevelComplete::show(const WindowData* data) {
    leaving = false;
    WindowManager* wm = Parts::windows();
    if (!wm) return;
    const WindowData d = data ? *data : WindowData{};
    record = d;
    std::string throne = ButtonID::DECOR_BUTTON;
    Global* g = Global::find();
    const bool waiting = g && g->questManager && g->questManager->aQuestNotCollected();
    wm->showBigWindow(LanguageClass::Loc("level_complete"), Match3Results::dropText(d, TPlayerData::state().totalCoins),
                      throne, ButtonID::NEXT_LEVEL_BUTTON, "", false);
    // Only the caption gets the star. The id passed to showBigWindow() stays plain, as
    // handleButton() compares ids with DECOR_BUTTON.
    if (auto left = button("buttonLeft"); left && waiting) left->setText(ButtonID::DECOR_BUTTON + " *");
    if (auto info = Parts::text(objectsDictionary, "widgetNotifInfo")) {
        info->setY(info->y() - 30);
        // The bonus adds a line to the text, so the font is made smaller to fit.
        if (d.getInt("bonusCoins") != 0) info->setFontSize(25);
    }
    if (container) {
        if (auto plaque = Parts::windowTexture("title_widget")) {
            auto image = cImage::create(plaque);
            image->setName("title_widget");
            image->setTouchable(false);
            image->setPivot(plaque->width() / 2, plaque->height() / 2);
            image->setScale(0.85f);
            image->setPosition(512, 40);
            // Index 1 puts the plaque just above the first child and below the rest; with no
            // children the index falls to 0.
            container->addChildAt(image, std::min<std::size_t>(1, container->numChildren()));
        }
        energyManager = EnergyManager::create(wm->windowAtlas, false);
        energyManager->setName("energyManager");
        // Turns the bar's centre into its top left corner: a bar 200 wide would stand at x 412.
        energyManager->setPosition(kBarX - energyManager->width() / 2, kBarY - energyManager->height() / 2);
        container->addChild(energyManager);
        auto tip = Parts::addTip(*container, 475, false);
        tip->setBoxSize(475, 100);
        tip->setPivot(475.0f / 2, 50);
        tip->setPosition(512, 400);
        energyText = cTextField::create(200, 150, "-10 &", "bradyedit", 40, 0xFFFFFF);
        energyText->setName("energyText");
        energyText->setPivot(100, 75);
        energyText->setTouchable(false);
        // Stays hidden until tweenEnergyText() places it on the right button.
        energyText->setVisible(false);
        container->addChild(energyText);
        if ((energyParticle = makeEnergyParticle())) container->addChild(energyParticle);
        Parts::animateEntrance(objectsDictionary, tip);
    }
    WrapperClass::LogEvent("m3 marble complete");
}

void WLevelComplete::handleButton(const std::string& id) {
    // Once a way out has been taken, both buttons are ignored until the next show.
    if (leaving) return;
    if (id == ButtonID::DECOR_BUTTON) {
        Match3Results::toThroneRoom(leaving);
    } else if (id == ButtonID::NEXT_LEVEL_BUTTON) {
        WindowManager* wm = Parts::windows();
        // Energy of 10 is enough and leaves 0; with 9 the not-enough window opens. The return
        // comes before leaving is set, so the player can press again afterwards.
        if (TPlayerData::state().energy < 10) {
            if (wm) wm->showWindow<AllScreen::WNotEnoughEnergy>();
            return;
        }
        leaving = true;
        // The bar takes the energy when it exists; otherwise it is taken from the player data
        // directly, so the cost is paid either way.
        if (energyManager)
            energyManager->decEnergy(10);
        else
            TPlayerData::state().energy -= 10;
        if (Global* g = Global::find(); g && g->_soundAsset) g->_soundAsset->playSFX("title_animation");
        for (const char* key : {"buttonLeft", "buttonRight"})
            if (auto b = button(key)) b->setEnabled(false);
        // The spend flies for 1.2 s, then the text rises for 0.8 s.
        auto right = button("buttonRight");
        // Without the particle or the right button there is no flight, but the sequence goes on
        // after the same 1.2 s. The call is tied to &container, which is the key kill() uses to
        // cancel it.
        if (!energyParticle || !right) {
            rt::TweenEngine::current().delayedCall(
                1.2, [] { tweenEnergyText(); }, &container);
            return;
        }
        // The callbacks below hold this bare pointer, so the tween must be killed before
        // energyParticle is released.
        rt::ParticleSystem* ps = energyParticle.get();
        ps->setEmitterPosition(kBarX, kBarY);
        ps->start();
        // The tween moves the emitter and not the display object: from the bar at (512, 45) by way
        // of the two middle points to the right button, at an even pace.
        rt::TweenEngine::current().to(energyParticle, 1.2,
                                      rt::TweenVars()
                                          .point(
                                              [ps] {
                                                  return rt::Point{ps->emitterX(), ps->emitterY()};
                                              },
                                              [ps](rt::Point pt) { ps->setEmitterPosition(pt.x, pt.y); })
                                          .bezierThrough({{450, 400}, {800, 350}, {right->x(), right->y()}})
                                          .ease(rt::Ease::linear)
                                          .onComplete([ps] {
                                              ps->stop();
                                              tweenEnergyText();
                                          }));
    }
}

// Last step of the paid exit. The energy is already spent here, so if the text or the button is
// missing it goes straight to the fade and does not stop.
void WLevelComplete::tweenEnergyText() {
    auto right = button("buttonRight");
    if (!energyText || !right) {
        Parts::fadeTo(ScreenId::HIDDENOBJECT_ID);
        return;
    }
    energyText->setPosition(right->x(), right->y());
    energyText->setVisible(true);
    // Moves the text from the button's height to y 450, and the screen change starts only when
    // that ends.
    rt::TweenEngine::current().to(energyText, 0.8, rt::TweenVars().prop("y", 450).onComplete([] {
        if (energyText) energyText->setVisible(false);
        Parts::fadeTo(ScreenId::HIDDENOBJECT_ID);
    }));
}

// Cancels the pending calls and tweens first, then stops and releases the objects they use. In the
// other order a late callback could reach a released particle system.
void WLevelComplete::kill() {
    if (auto* e = rt::TweenEngine::find()) {
        e->killDelayedCallsTo(&container);
        if (energyText) e->killTweensOf(energyText);
        if (energyParticle) e->killTweensOf(energyParticle);
    }
    if (energyParticle) {
        energyParticle->stop(true);
        // find() is used here and for the tween engine so that closing also works when there is no
        // current one.
        if (auto* clock = rt::AnimationClock::find()) clock->remove(energyParticle.get());
    }
    energyParticle.reset();
    Parts::stopTweens(objectsDictionary, container);
    energyManager.reset();
    energyText.reset();
}

}  // namespace game::windows::Match3Screen
