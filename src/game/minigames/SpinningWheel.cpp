/*
 * Loads the wheel's atlas, builds the wheel from it and runs a spin frame by frame until a prize
 * is paid. init() leads to onAssetLoaded(), at once or after a load; spin() then attaches frame(),
 * which passes the elapsed time to SpinningWheelRules::frame() and paints the result, and stop()
 * is accepted only at full speed. m_run carries the motion between these calls, and phase()
 * derives the state from it. When the rules report a stop, stopped() credits and saves the prize
 * before showing it. kill() detaches the callbacks and releases the atlas.
 */
#include "game/minigames/SpinningWheel.h"

#include "game/LanguageClass.h"
#include "game/QuestID.h"
#include "game/TGlobalClass.h"
#include "game/TPlayerData.h"
#include "game/base/Global.h"
#include "game/base/Screens.h"
#include "game/base/SoundAsset.h"
#include "game/base/cImage.h"
#include "game/base/cTextField.h"
#include "game/screens/DecorScreen.h"
#include "runtime/assets/AssetStore.h"
#include "runtime/core/Json.h"
#include "runtime/core/Log.h"
#include "runtime/display/Container.h"
#include "runtime/display/Event.h"
#include "runtime/render/Texture.h"
#include "runtime/render/TextureAtlas.h"
#include "runtime/tween/TweenEngine.h"

#include <cmath>
#include <filesystem>

namespace game {

namespace {

constexpr double kTwoPi = 6.283185307179586;

rt::TweenEngine* engine() { return rt::TweenEngine::find(); }

void playSound(const char* name) {
    if (auto* g = Global::find(); g && g->_soundAsset) g->_soundAsset->playSFX(name);
}

const char* phaseName(SpinningWheel::Phase p) {
    switch (p) {
        case SpinningWheel::Phase::Loading: return "loading";
        case SpinningWheel::Phase::Ready: return "ready";
        case SpinningWheel::Phase::Accelerating: return "accelerating";
        case SpinningWheel::Phase::FullSpeed: return "fullSpeed";
        case SpinningWheel::Phase::SlowingDown: return "slowingDown";
        case SpinningWheel::Phase::Finished: return "finished";
    }
    return "";
}

}  // namespace

// m_alive is a token: the load callback holds it weakly and can tell that the wheel is gone before
// it touches this.
SpinningWheel::SpinningWheel(std::shared_ptr<rt::Container> host)
    : m_host(std::move(host)), m_alive(std::make_shared<bool>(true)) {}

SpinningWheel::~SpinningWheel() { kill(); }

void SpinningWheel::init() {
    Global* g = Global::find();
    if (!g || !g->assetManager) return;
    rt::AssetStore& store = *g->assetManager;
    // An atlas already in the store completes the set-up inside this call, so onLoaded has to be
    // assigned before init().
    if (auto atlas = store.getTextureAtlas(kAtlas)) {
        m_atlas = atlas;
        onAssetLoaded();
        return;
    }
    // Only files that exist are queued; an absent atlas is dealt with in the callback below.
    for (const std::string& file : {std::string(kAtlas) + g->pngExtension, std::string(kAtlas) + ".xml"}) {
        const std::filesystem::path path = g->contentPath(g->graphicsPath + file);
        std::error_code ec;
        if (std::filesystem::exists(path, ec)) store.enqueue(path);
    }
    std::weak_ptr<bool> alive = m_alive;
    store.loadQueue([](double) {},
                    [this, alive] {
                        Global* now = Global::find();
                        auto atlas = now && now->assetManager ? now->assetManager->getTextureAtlas(kAtlas) : nullptr;
                        // kill() can only drop an atlas held in m_atlas, which is still unset at
                        // this point, so the late one is removed here.
                        if (alive.expired()) {
                            // The window closed while the atlas loaded: nothing draws it.
                            if (atlas) now->assetManager->removeTextureAtlas(kAtlas);
                            return;
                        }
                        if (!atlas) {
                            rt::Log::warning("lucky wheel: the atlas spinthewheel is missing; the wheel stays shut");
                            return;
                        }
                        m_atlas = atlas;
                        onAssetLoaded();
                    });
}

void SpinningWheel::onAssetLoaded() {
    if (!m_host || !m_atlas) return;
    auto piece = [this](const char* tex, const std::string& name, float x, float y) {
        auto t = m_atlas->getTexture(tex);
        auto img = cImage::create(t ? t : TGlobalClass::EMPTY_TEXTURE());
        img->setName(name);
        img->setPosition(x, y);
        img->setTouchable(false);
        m_host->addChild(img);
        m_pieces.push_back(img);
        return img;
    };
    piece("wheel", "wheel", 170, 130);
    piece("sirene", "sirene", 150, 45);
    piece("sirene", "sirene2", 820, 45);
    // m_pieces keeps the images for kill(); the named members are second handles for the jackpot
    // animation.
    sireneLight = piece("sirene_light", "sireneLight", 100, 0);
    sireneLight2 = piece("sirene_light", "sireneLight2", 770, 0);
    sireneLight->setAlpha(0);
    sireneLight2->setAlpha(0);
    piece("prize_dots", "prize_dots", 580, 150);
    jackpotImg = piece("jackpot", "jackpotImg", 250, 500);

    const auto& p = TPlayerData::state();
    // Worked out once and kept, so the legend, the credited prize and the result text all use the
    // same values.
    m_values = SpinningWheelRules::values(TGlobalClass::getMoneyBonusTier(), p.playerLevel);
    m_legend = cTextField::create(300, 350, SpinningWheelRules::legend(m_values), "brady", 26.5f, 0xFFFFFF);
    m_legend->setName("legend");
    m_legend->setHAlign(rt::HAlign::Left);
    m_legend->setVAlign(rt::VAlign::Top);
    m_legend->setPosition(610, 147);
    m_legend->setTouchable(false);
    m_host->addChild(m_legend);

    auto small = m_atlas->getTexture("small_light");
    for (int i = 0; i < SpinningWheelRules::kSlots; ++i) {
        auto light = cImage::create(small ? small : TGlobalClass::EMPTY_TEXTURE());
        light->setName("light_" + std::to_string(i));
        if (small) light->setPivot(small->width() / 2, small->height() / 2);
        // The -1.58 is about a quarter turn back, so slot 0 lies at the top of the ring, near
        // (353, 169), and the later slots follow at equal angles. The index of the lit light also
        // picks the entry in SpinningWheelRules::prizes, so the two orders belong together.
        const double a = i * kTwoPi / SpinningWheelRules::kSlots - 1.58;
        light->setPosition(static_cast<float>(354 + 143 * std::cos(a)), static_cast<float>(312 + 143 * std::sin(a)));
        light->setAlpha(i == 0 ? 1 : 0);
        light->setTouchable(false);
        m_host->addChild(light);
        lightAr.push_back(light);
    }
    infoText = cTextField::create(350, 100, "", "brady", 30, 0x00FF00);
    infoText->setName("infoText");
    infoText->setPivot(175, 50);
    infoText->setPosition(510, 465);
    infoText->setVisible(false);
    infoText->setTouchable(false);
    m_host->addChild(infoText);
    m_run = {};
    if (onLoaded) onLoaded();
}

// The order of the tests matters. Finished comes before the spin flag, which stopped() leaves set,
// and reachedMaxSpeed has a say only while the wheel is still accelerating.
SpinningWheel::Phase SpinningWheel::phase() const {
    if (!loaded() || lightAr.empty()) return Phase::Loading;
    if (m_run.finished) return Phase::Finished;
    if (!m_spinning) return Phase::Ready;
    if (!m_run.accelerating) return Phase::SlowingDown;
    return m_run.reachedMaxSpeed ? Phase::FullSpeed : Phase::Accelerating;
}

void SpinningWheel::spin() {
    // Only Ready passes, so a second press cannot attach a second frame handler.
    if (phase() != Phase::Ready || !m_host) return;
    m_spinning = true;
    m_run.soundTimer = 0;
    m_framesSinceSpin = 0;
    m_frames = m_host->on<rt::EnterFrameEvent>(rt::EventType::EnterFrame,
                                               [this](rt::EnterFrameEvent& e) { frame(e.passedTime()); });
}

void SpinningWheel::stop() {
    if (phase() != Phase::FullSpeed) return;
    SpinningWheelRules::stop(m_run);
}

void SpinningWheel::frame(double dt) {
    ++m_framesSinceSpin;
    // The rules advance m_run first, so the index tested below is already the new light, and the
    // previous one starts to fade in this same frame.
    const SpinningWheelRules::Frame f = SpinningWheelRules::frame(m_run, dt);
    for (std::size_t i = 0; i < lightAr.size(); ++i) {
        if (static_cast<int>(i) == m_run.currentLightIdx) continue;
        auto& l = lightAr[i];
        // Held at 0, as a long frame may ask for more fade than is left.
        if (l->alpha() > 0) l->setAlpha(std::max(0.0f, l->alpha() - static_cast<float>(f.fade)));
    }
    if (f.stepped) {
        if (f.sound && !(Global::find() && Global::find()->MuteSound())) playSound("rolling_wheel");
        lightAr[static_cast<std::size_t>(m_run.currentLightIdx)]->setAlpha(1);
    }
    if (f.reachedMax && onMaxSpeed) onMaxSpeed();
    if (f.stopped) stopped();
}

// Called from inside frame(), so the handler is not disconnected here but by a delayed call owned
// by this, which kill() can cancel.
void SpinningWheel::stopped() {
    // The other lights finish fading, then the frame handler goes.
    if (auto* tw = engine())
        tw->delayedCall(
            0.5, [this] { m_frames.disconnect(); }, this);
    const int slot = m_run.currentLightIdx;
    const std::string_view code = SpinningWheelRules::prizes[static_cast<std::size_t>(slot)];
    SpinningWheelRules::credit(slot, m_values);
    // The spin is recorded with its prize, so no profile holds one without the other.
    auto& p = TPlayerData::state();
    // Without a finite server time the old stamp stays, and the save below still stores the prize.
    if (const auto& now = TGlobalClass::state().serverTime; now && std::isfinite(*now)) p.lastPlayedWheel = *now;
    TPlayerData::save();
    m_result = SpinningWheelRules::resultText(slot, m_values);
    if (infoText) {
        infoText->setText(m_result);
        infoText->setVisible(true);
    }
    if (code == "Z") {
        playSound("got_useless_prize");
    } else if (slot == SpinningWheelRules::kJackpot) {
        playSound("got_Jackpot_prize");
        playSound("got_wonderful_prize");
        playJackpotAnim();
    } else {
        playSound("got_good_prize");
    }
    TGlobalClass::changeQuestCounter(QuestID::LUCKY_SPIN, 1);
    if (Screens::currentSceneID == ScreenId::DECORSCREEN_ID) {
        auto& room = Screens::getInstance().get<DecorScreen>();
        room.updateText();
        room.setTimeLeft();
    }
    if (onStopped) onStopped();
}

// Repeats itself every 0.35 seconds until kill() drops the calls owned by this. The picture index
// flips between 0 and 1, giving jackpot_1 and jackpot_2, and the two lights flash in turn because
// the second starts 0.175 seconds, half a period, after the first.
void SpinningWheel::playJackpotAnim() {
    auto* tw = engine();
    if (!tw || !m_atlas) return;
    jackpotLightIdx = (jackpotLightIdx + 1) % 2;
    if (jackpotImg)
        if (auto t = m_atlas->getTexture("jackpot_" + std::to_string(jackpotLightIdx + 1))) jackpotImg->setTexture(t);
    if (sireneLight) {
        sireneLight->setAlpha(1);
        // The fade lasts one full period, so the light is about dark when the next round relights
        // it.
        tw->to(sireneLight, 0.35, rt::TweenVars().prop("alpha", 0));
    }
    tw->delayedCall(
        0.175,
        [this] {
            if (!sireneLight2) return;
            sireneLight2->setAlpha(1);
            if (auto* e = engine()) e->to(sireneLight2, 0.35, rt::TweenVars().prop("alpha", 0));
        },
        this);
    tw->delayedCall(
        0.35, [this] { playJackpotAnim(); }, this);
}

// Callbacks go first, since frame() indexes lightAr and the delayed calls hold this. The display
// objects are removed before the atlas their textures come from, and an atlas that init() found
// already loaded leaves the store as well. Afterwards m_host is null and the token has expired, so
// this object cannot be started again.
void SpinningWheel::kill() {
    m_frames.disconnect();
    if (auto* tw = engine()) {
        tw->killDelayedCallsTo(this);
        // The fades target the lights and not this, so they have to be ended separately from the
        // delayed calls.
        for (auto* o : {sireneLight.get(), sireneLight2.get()})
            if (o) tw->killTweensOf(static_cast<const rt::DisplayObject*>(o));
    }
    for (auto& l : lightAr) l->removeFromParent(true);
    lightAr.clear();
    for (auto& p : m_pieces) p->removeFromParent(true);
    m_pieces.clear();
    for (auto* t : {&m_legend, &infoText})
        if (*t) {
            (*t)->removeFromParent(true);
            t->reset();
        }
    jackpotImg.reset();
    sireneLight.reset();
    sireneLight2.reset();
    if (m_atlas) {
        if (Global* g = Global::find(); g && g->assetManager) g->assetManager->removeTextureAtlas(kAtlas);
        m_atlas.reset();
    }
    m_alive.reset();
    m_host.reset();
}

// framesSinceSpin goes on counting for the half second that the frame handler outlives the stop.
rt::Json SpinningWheel::stateJson() const {
    rt::Json j = rt::Json::object();
    j.set("state", phaseName(phase()));
    j.set("framesSinceSpin", m_framesSinceSpin);
    j.set("delay", m_run.delay);
    j.set("currentLightIdx", m_run.currentLightIdx);
    rt::Json values = rt::Json::array();
    for (int v : m_values) values.push(v);
    j.set("prizesValue", std::move(values));
    j.set("legend", m_legend ? m_legend->text() : std::string());
    j.set("result", m_result);
    return j;
}

}  // namespace game
