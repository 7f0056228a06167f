/*
 * Builds the shell around the game screens (layers, managers, fonts, the two gates, the loading
 * lines) and carries out screen changes. fadeToScreen puts a request to m_transition and shuts the
 * gates, closeGateComplete reports them shut, enter_frame then steps the transition each frame,
 * and fadeComplete opens the gates, either when a step says so or after a tap in the tip wait.
 * Losing focus sets pauseGame, which halts that frame work until focus returns. The objects are
 * made in build, which must run before the shell joins the stage.
 */
#include "game/base/Game.h"

#include "game/LanguageClass.h"
#include "game/TGlobalClass.h"
#include "game/TSaveData.h"
#include "game/base/Global.h"
#include "game/base/LoadingHandOver.h"
#include "game/base/ScreenBase.h"
#include "game/base/Screens.h"
#include "game/base/SoundAsset.h"
#include "game/base/TSettings.h"
#include "game/base/cButton.h"
#include "game/base/cImage.h"
#include "game/base/cQuad.h"
#include "game/base/cTextField.h"
#include "game/base/gameEngine.h"
#include "game/managers/EventManager.h"
#include "game/managers/QuestManager.h"
#include "game/managers/TutorialManager.h"
#include "game/managers/WindowClass.h"
#include "game/managers/WindowManager.h"
#include "game/utilities/FPSDisplay.h"
#include "game/windows/AllScreen/PromptWindowTable.h"
#include "game/windows/WindowTables.h"
#include "runtime/app/App.h"
#include "runtime/assets/AssetStore.h"
#include "runtime/core/Log.h"
#include "runtime/display/DisplaySystem.h"
#include "runtime/display/Image.h"
#include "runtime/display/Quad.h"
#include "runtime/display/Stage.h"
#include "runtime/input/TouchEvent.h"
#include "runtime/render/Texture.h"
#include "runtime/render/TextureAtlas.h"
#include "runtime/text/FontRegistry.h"
#include "runtime/tween/TweenEngine.h"

#include <algorithm>
#include <exception>

namespace game {
namespace {

// May be null, so callers test it: without an engine the gates jump to their place, the tip shows
// at once and the loading line does not blink.
rt::TweenEngine* tweens() { return rt::TweenEngine::find(); }

// Whether a window is open: the window manager's dimming quad shows.
bool windowOpen() {
    auto* g = Global::find();
    return g && g->windowManager && g->windowManager->blackQuad() && g->windowManager->blackQuad()->visible();
}

// The pause window of a game screen, over no other window.
void showPauseWindow(const WindowClass& w) {
    auto* g = Global::find();
    if (!g || !g->windowManager || !g->windowManager->initialised() || windowOpen()) return;
    g->windowManager->showWindow(w);
}

// What every button asks of the shell: taps pass only with the gates open, a press clicks,
// the blue texture comes from the window atlas, the shimmer from the per-screen store.
void installButtonHooks() {
    cButton::ShellHooks h;
    h.gatesOpen = [] {
        Global* g = Global::find();
        // With no Global or no Game there are no gates to wait for, so buttons take taps.
        return !g || !g->_game || g->_game->gatesOpen();
    };
    h.playClick = [] {
        Global* g = Global::find();
        if (g && g->_soundAsset) g->_soundAsset->playSFX("button_click");
    };
    // Hands out a plain pointer while the window manager keeps ownership; null until there is an
    // atlas.
    h.windowAtlas = []() -> const rt::TextureAtlas* {
        Global* g = Global::find();
        return g && g->windowManager ? g->windowManager->windowAtlas.get() : nullptr;
    };
    h.screenTexture = [](const std::string& name) -> rt::TexturePtr {
        Global* g = Global::find();
        return g && g->assetManager ? g->assetManager->getTexture(name) : nullptr;
    };
    cButton::setShellHooks(std::move(h));
}

// The gate picture comes with the permanent files.
void registerGatesHandOver() {
    LoadingHandOver::add(LoadingHandOver::Step::Gates, "Game", [](const LoadingHandOver::Context& c) {
        // The Game is looked up when the step runs, not captured at registration, so the stored
        // callback holds no pointer to a Game that may be gone by then.
        Global* g = Global::find();
        Game* game = g ? g->_game : nullptr;
        if (!game) return false;
        if (rt::TexturePtr gate = c.store.getTexture("gate_BG")) {
            for (const auto& leaf : {game->gateLeft, game->gateRight}) {
                // Both gates were built on the empty texture, so their size has to be taken again
                // once the real picture is set.
                leaf->setTexture(gate);
                leaf->readjustSize();
            }
        } else {
            rt::Log::warning("the gate picture is missing");
        }
        // A missing picture is only logged; the step still returns true, and false is kept for
        // having no Game.
        return true;
    });
}

// The shell's own animations keep running while a game screen has paused everything.
template <typename A>
void shell(const std::shared_ptr<A>& a) {
    if (a) a->setIgnoresPauseAll();
}

}  // namespace

std::shared_ptr<Game> Game::create() {
    std::shared_ptr<Game> g(new Game());
    g->build();
    return g;
}

std::shared_ptr<Game> Game::startOn(rt::Stage& stage) {
    // The stage goes into Global before create, so it is already there for whatever build sets up;
    // the addChild below then leads to onAddedToStage, which starts the first screen.
    Global::getInstance()._stage = &stage;
    auto game = create();
    stage.addChild(game);
    return game;
}

Game::~Game() {
    if (auto* e = tweens()) {
        e->killDelayedCallsTo(this);
        if (gateLeft) e->killTweensOf(gateLeft.get());
        // This tween may carry the completion that calls closeGateComplete on this object, so it
        // must not outlive it.
        if (gateRight) e->killTweensOf(gateRight.get());
        if (_loading2) e->killTweensOf(_loading2.get());
    }
    if (loadingTween) loadingTween->kill();
    // Cleared only if it still points here: build of a later Game replaces the pointer, and that
    // one must survive this destructor.
    if (auto* g = Global::find(); g && g->_game == this) g->_game = nullptr;
}

void Game::build() {
    auto& g = Global::getInstance();
    // Connected before anything else so the event cannot be missed; the connection is kept because
    // onAddedToStage drops it after one use.
    m_addedConnection = addEventListener(rt::EventType::AddedToStage, [this](rt::Event&) { onAddedToStage(); });
    g._game = this;
    Screens::getInstance();
    installButtonHooks();
    windows::installPromptWindows();
    windows::registerWindowTables();
    registerGatesHandOver();

    g._gameS = rt::Container::create();
    g._gameS->setName("_gameS");
    g.gateLayer = rt::Container::create();
    g.gateLayer->setName("gateLayer");
    // The order of the addChild calls is the stacking order: screens at the bottom, then the
    // managers, then the gates, with the loading quad and its text lines above them.
    addChild(g._gameS);

    g.tutorialManager = TutorialManager::create();
    g.windowManager = WindowManager::create();
    g.questManager = QuestManager::create();
    g.eventManager = EventManager::create();
    addChild(g.tutorialManager);
    addChild(g.windowManager);
    addChild(g.questManager);
    addChild(g.eventManager);
    addChild(g.gateLayer);

    if (TSettings::isTrue(TSettings::showStats)) addChild(FPSDisplay::create());
    // Full screen at every start, unless the command line asked for a window of a given size.
    auto* app = rt::App::find();
    TSaveData::state().fullScreen = app && app->options().fullScreen ? *app->options().fullScreen : true;
    // Without an App the saved field above still becomes true, but there is no window to switch.
    if (desktop() && app && TSaveData::state().fullScreen) app->setFullScreen(true);
    // The result is not used here; what decides is whether a default face exists afterwards, which
    // the next check asks.
    registerFonts();
    // Without a single face no text shows, not even this message on the stage.
    if (!rt::FontRegistry::defaultFont()) {
        if (app)
            app->fail("no usable font: data/fonts.xml names none that opens, and " +
                      std::string(rt::FontRegistry::kDefaultFontFile) + " does not open");
    }

    // Fully transparent, so it is there to catch touches and not to be seen. Its visible flag also
    // feeds phase(), so hiding or showing it elsewhere would change the reported phase.
    _loading = cQuad::create(1024, 600, 0x000000);
    _loading->setName("_loading");
    _loading->setAlpha(0);
    _loading->setVisible(false);
    m_touchConnection = _loading->on<rt::TouchEvent>(rt::EventType::Touch, [this](rt::TouchEvent& e) {
        if (e.getTouch(_loading.get(), rt::TouchPhase::Began)) onTouchLoading();
    });
    addChild(_loading);

    auto line = [this](const char* name, float w, float h, const char* text, const char* font, float size,
                       std::uint32_t color, float x, float y) {
        auto t = cTextField::create(w, h, text, font, size, color);
        t->setName(name);
        // The lines lie above the _loading quad, so they must let touches through for a tap on the
        // text to reach it.
        t->setTouchable(false);
        t->setPosition(x, y);
        t->setAlpha(0);
        addChild(t);
        return t;
    };
    _loading2 = line("_loading2", 600, 50, "Now Loading...", "brady", 32, 0xFFFFFF, 404, 530);
    _loading2->setHAlign(rt::HAlign::Right);
    _loading2->setVAlign(rt::VAlign::Bottom);
    _loading3 = line("_loading3", 600, 100, "", "brady", 32, 0xFFFFFF, 30, 480);
    _loading3->setHAlign(rt::HAlign::Left);
    _loading3->setVAlign(rt::VAlign::Bottom);
    tipsText = line("tipsText", 1000, 150, "", "bradyedit", 30, 0xFFFF00, 512, 10);
    // Half the width of 1000 as pivot centres the line on x 512, so it covers 12 to 1012.
    tipsText->setPivot(500, 0);
    tipsText->setVAlign(rt::VAlign::Top);

    const rt::TexturePtr& empty = rt::Texture::empty();
    gateLeft = cImage::create(empty);
    gateLeft->setName("gateLeft");
    // Mirrored, the left gate extends to the left of its x while the right one extends to the
    // right, so the same kGateShut position for both makes them meet.
    gateLeft->setScaleX(-1);
    gateLeft->setTouchable(false);
    gateLeft->setX(kGateLeftOpen);
    gateRight = cImage::create(empty);
    gateRight->setName("gateRight");
    gateRight->setTouchable(false);
    gateRight->setX(kGateRightOpen);
    g.gateLayer->addChild(gateLeft);
    g.gateLayer->addChild(gateRight);

    pauseGame = false;
}

bool Game::desktop() const { return TGlobalClass::state().desktopVersion; }

void Game::onAddedToStage() {
    // Joining the stage a second time must not register the input and frame handlers again.
    m_addedConnection.disconnect();
    if (auto* app = rt::App::find()) {
        m_inputConnection = app->addInputHandler([this](const rt::InputEvent& e) { onInput(e); });
        m_frameConnection = app->addPhaseHandler(rt::FramePhase::RootFrame, [this](double) { enter_frame(); });
    }
    ScreenTransition::startScreen(gameEngine::getInstance()._currentScreen);
}

void Game::onInput(const rt::InputEvent& e) {
    using T = rt::InputEvent::Type;
    switch (e.type) {
        case T::KeyDown: onExit(e.keyCode); break;
        case T::Deactivate:
        case T::FocusLost:
            // One switch away can bring both Deactivate and FocusLost; the first sets pauseGame,
            // so the second is ignored.
            if (TSettings::isTrue(TSettings::handleDeactivate) && !pauseGame) onDeactivateHandler();
            break;
        case T::Activate:
        case T::FocusGained:
            // Set by onDeactivateHandler and cleared by onActivateHandler, so a return is handled
            // once, and only after a pause.
            if (m_listeningActivate) onActivateHandler();
            break;
        default: break;
    }
}

// Slides both gates to the given x over kGateSeconds; with notify, closeGateComplete follows at
// the end. Without a tween engine the move and the notice happen before this returns, so callers
// must not count on a delay.
void Game::moveGates(float left, float right, bool notify) {
    auto* e = tweens();
    if (!e) {
        snapGates(left, right);
        if (notify) closeGateComplete();
        return;
    }
    shell(e->to(gateLeft, kGateSeconds, rt::TweenVars().prop("x", left).ease(rt::Ease::expoInOut)));
    rt::TweenVars right_;
    right_.prop("x", right).ease(rt::Ease::expoInOut);
    // Only the right gate carries the completion: both tweens last equally long, and
    // closeGateComplete should run once per closing.
    if (notify) right_.onComplete([this] { closeGateComplete(); });
    shell(e->to(gateRight, kGateSeconds, std::move(right_)));
}

// Running tweens are killed first, or they would go on writing x over the new positions. It
// reports nothing, so a caller that shuts the gates this way calls closeGateComplete itself.
void Game::snapGates(float left, float right) {
    if (auto* e = tweens()) {
        e->killTweensOf(gateLeft.get());
        e->killTweensOf(gateRight.get());
    }
    gateLeft->setX(left);
    gateRight->setX(right);
}

void Game::fadeToScreen(ScreenId next, double musicVolume, double sfxVolume, bool skipOpen, bool skipClose) {
    if (ScreenBase* screen = Screens::getInstance().byId(next))
        fadeToScreen(screen, musicVolume, sfxVolume, skipOpen, skipClose);
    else
        rt::Log::error("no screen of id " + std::to_string(toInt(next)));
}

// True means only that a Game took the call; an unknown id or a refused request gives true as
// well.
bool Game::fadeTo(ScreenId next) {
    Global* g = Global::find();
    if (!g || !g->_game) return false;
    g->_game->fadeToScreen(next);
    return true;
}

void Game::fadeToScreen(ScreenBase* next, double musicVolume, double sfxVolume, bool skipOpen, bool skipClose) {
    auto& g = Global::getInstance();
    // Read before request(), since the phase depends on the transition that the request changes.
    const bool fromTipWait = phase() == Phase::TipWait;
    // A refused request leaves everything as it was: no sound, no gate movement, and the pending
    // tip call stays.
    if (!m_transition.request(next, {musicVolume, sfxVolume}, skipOpen, skipClose)) return;
    // Leaving the tip wait by a new change: the blink ends and the line takes its style back.
    if (fromTipWait || loadingTween) {
        stopLoadingBlink();
        restoreLoadingStyle();
    }
    if (skipClose) {
        snapGates(kGateShut, kGateShut);
        closeGateComplete();
    } else {
        if (g._soundAsset) g._soundAsset->playSFX("gate_close");
        moveGates(kGateShut, kGateShut, true);
    }
    auto* e = tweens();
    // A tip still pending from an earlier change must not pop up during this one. The call has its
    // own key so it can be cancelled without touching the blink.
    if (e) e->killDelayedCallsTo(&m_tipCallKey);
    if (next->showsTips()) {
        if (e)
            shell(e->delayedCall(
                kTipDelay, [this] { showTips(); }, &m_tipCallKey));
        else
            showTips();
    } else {
        tipsText->setVisible(false);
    }
}

void Game::closeGateComplete() {
    m_transition.gatesShut();
    // From here the quad takes taps, and phase() sees it as visible.
    _loading->setVisible(true);
}

void Game::enter_frame() {
    if (pauseGame) return;
    auto& g = Global::getInstance();
    auto& engine = gameEngine::getInstance();
    // The screen is updated even while a change is running; only what follows depends on fading.
    if (engine._currentScreen) engine._currentScreen->Update();
    if (!m_transition.fading()) return;

    if (g._soundAsset) {
        // A muted channel is skipped so that the fade cannot make it audible again.
        const ScreenTransition::Volumes v = m_transition.volumesNow();
        if (!g.MuteMusic()) g._soundAsset->SetMusicVolume(v.music);
        if (!g.MuteSound()) g._soundAsset->SetSFXVolume(v.sfx);
    }

    // The step is told whether a tip is showing, and answers whether to put up the tap line, open
    // the gates, or neither.
    const ScreenTransition::Frame f = m_transition.step(tipVisible());
    if (f.tapLine) {
        _loading2->setText("Tap anywhere to continue");
        _loading2->setColor(0x00FF00);
        _loading2->setFontSize(36);
        tweenLoadingText();
    }
    if (f.open) fadeComplete();
    // The lines run opposite to the time ratio: 0.25 gives alpha 0.75, and 1 gives 0.
    applyLineAlpha(static_cast<float>(1.0 - timeRatio()));
}

void Game::applyLineAlpha(float alpha) {
    _loading2->setAlpha(alpha);
    _loading3->setAlpha(alpha);
    tipsText->setAlpha(alpha);
}

// One blink takes 0.8 seconds, 0.4 out and 0.4 back in, and the method calls itself again after
// 2.0, leaving the line steady for about 1.2. The timeline is built once and restarted on later
// rounds; stopLoadingBlink breaks the chain through m_blinkCallKey.
void Game::tweenLoadingText() {
    auto* e = tweens();
    if (!e) return;
    if (!loadingTween) {
        loadingTween = e->timeline();
        loadingTween->append(_loading2, 0.4, rt::TweenVars().prop("alpha", 0));
        loadingTween->append(_loading2, 0.4, rt::TweenVars().prop("alpha", 1));
        shell(loadingTween);
    }
    loadingTween->restart();
    shell(e->delayedCall(
        2.0, [this] { tweenLoadingText(); }, &m_blinkCallKey));
}

void Game::stopLoadingBlink() {
    if (auto* e = tweens()) {
        e->killDelayedCallsTo(&m_blinkCallKey);
        e->killTweensOf(_loading2.get());
    }
    if (loadingTween) loadingTween->kill();
    // An empty pointer makes the next tweenLoadingText build a new timeline instead of restarting
    // a killed one, and tells fadeToScreen that no blink needs ending.
    loadingTween.reset();
}

// Undoes the green size 36 of the tap line with the values build gave it. The wording is reset
// separately, in fadeComplete.
void Game::restoreLoadingStyle() {
    _loading2->setColor(0xFFFFFF);
    _loading2->setFontSize(32);
}

void Game::onTouchLoading() {
    auto& g = Global::getInstance();
    // Only in the tip wait itself: a tap while a new change closes the gates must not open them.
    if (!tipVisible() || m_transition.fading() || m_transition.closing()) return;
    if (g._soundAsset) {
        if (!g.MuteMusic()) g._soundAsset->SetMusicVolume(1);
        if (!g.MuteSound()) g._soundAsset->SetSFXVolume(1);
    }
    restoreLoadingStyle();
    // The blink has to end before fadeComplete hides the line, or its tween would bring the alpha
    // back up.
    stopLoadingBlink();
    fadeComplete();
}

void Game::fadeComplete() {
    auto& g = Global::getInstance();
    // open() tells whether this change skips the opening movement; if so the gates jump open
    // without a sound.
    if (m_transition.open()) {
        snapGates(kGateLeftOpen, kGateRightOpen);
    } else {
        if (g._soundAsset) g._soundAsset->playSFX("gate_open");
        moveGates(kGateLeftOpen, kGateRightOpen, false);
    }
    _loading->setVisible(false);
    _loading2->setAlpha(0);
    _loading3->setAlpha(0);
    tipsText->setVisible(false);
    // Drops the tap prompt, or whatever setLoadingText put there, so the next change starts with
    // the standard wording.
    _loading2->setText(LanguageClass::Loc("now_loading"));
}

// An empty text brings back the localised standard line.
void Game::setLoadingText(const std::string& text) {
    _loading2->setText(text.empty() ? LanguageClass::Loc("now_loading") : text);
}

void Game::setInfoText(const std::string& text) { _loading3->setText(text); }

void Game::showTips() {
    tipsText->setText(TGlobalClass::getTips());
    tipsText->setVisible(true);
}

const std::string& Game::loadingText() const { return _loading2->text(); }
std::uint32_t Game::loadingColor() const { return _loading2->color(); }
float Game::loadingSize() const { return _loading2->fontSize(); }

bool Game::registerFonts() {
    // One registered face is enough for true.
    return rt::FontRegistry::registerFromFile(Global::getInstance().contentPath("data/fonts.xml")) > 0;
}

bool Game::tipVisible() const { return tipsText && tipsText->visible(); }

float Game::loadingAlpha() const { return _loading2 ? _loading2->alpha() : 0.0f; }

// Compares with the exact resting place, so a gate that is still moving counts as not open and
// buttons stay blocked until it arrives. The left gate stands for both; before it exists the
// answer is true.
bool Game::gatesOpen() const { return !gateLeft || gateLeft->x() == kGateLeftOpen; }

Game::Phase Game::phase() const { return m_transition.phase(_loading && _loading->visible()); }

const char* Game::phaseName(Phase p) { return ScreenTransition::phaseName(p); }

// The result depends on the key alone, true for Back and Escape, whether or not a screen received
// it. During a fade the screen gets no keys.
bool Game::onExit(int keyCode) {
    const bool prevent = keyCode == rt::Key::Back || keyCode == rt::Key::Escape;
    if (m_transition.fading()) return prevent;
    if (auto* cur = gameEngine::getInstance()._currentScreen) cur->OnKeyDown(keyCode);
    return prevent;
}

void Game::onDeactivateHandler() {
    auto& g = Global::getInstance();
    // Lets onInput accept the next Activate or FocusGained, which it otherwise ignores.
    m_listeningActivate = true;
    if (g._soundAsset) {
        g._soundAsset->PauseMusic();
        g._soundAsset->PauseSFX();
        g._soundAsset->SetSFXVolume(0);
    }
    auto* cur = gameEngine::getInstance()._currentScreen;
    // While a tutorial dialogue waits for the player, the screen is neither paused nor covered by
    // a pause window.
    const bool dialogueWaits = g.tutorialManager && g.tutorialManager->waitingForPlayer();
    if (cur && cur->ready && !dialogueWaits) {
        // With a window already open the screen is paused under it and no pause window opens.
        cur->pauseOnFocusLoss();
        if (const WindowClass* window = cur->pauseWindow()) showPauseWindow(*window);
    }
    if (auto* d = rt::DisplaySystem::find()) d->setRenderingStopped(true);
    pauseGame = true;
    if (desktop() && TSaveData::state().fullScreen) {
        // Remembers that the shell itself minimised the window, so onActivateHandler restores it
        // only in that case.
        TGlobalClass::state().minimized = true;
        if (auto* app = rt::App::find()) app->minimise();
    }
}

void Game::onActivateHandler() {
    auto& g = Global::getInstance();
    if (g._soundAsset) {
        g._soundAsset->ResumeMusic();
        // Sound effects were set to 0 on leaving; they return to full volume unless the player has
        // muted them.
        g._soundAsset->SetSFXVolume(g.MuteSound() ? 0 : 1);
    }
    m_listeningActivate = false;
    // The screen is told whether a window is still open, such as the pause window put up on
    // leaving.
    if (auto* cur = gameEngine::getInstance()._currentScreen) cur->resumeOnFocusReturn(windowOpen());
    if (auto* d = rt::DisplaySystem::find()) d->setRenderingStopped(false);
    pauseGame = false;
    if (desktop() && TSaveData::state().fullScreen && TGlobalClass::state().minimized) {
        TGlobalClass::state().minimized = false;
        if (auto* app = rt::App::find()) {
            app->restore();
            // Full screen is asked for again once the window is restored from its minimised state.
            app->setFullScreen(true);
        }
    }
}

}  // namespace game
