// The running side of the hidden-object screen: the frame's timer and memorise countdown,
// time-up, keys, the left panel's buttons, pause and the end of a visit.
#include "game/screens/HiddenObjectScreen.h"

#include "game/ConstClass.h"
#include "game/DebugProfiles.h"
#include "game/ExtrasID.h"
#include "game/LanguageClass.h"
#include "game/TGlobalClass.h"
#include "game/TPlayerData.h"
#include "game/TSaveData.h"
#include "game/base/Game.h"
#include "game/base/Global.h"
#include "game/base/Screens.h"
#include "game/base/SoundAsset.h"
#include "game/base/cButton.h"
#include "game/base/cImage.h"
#include "game/base/cTextField.h"
#include "game/hiddenobject/HOClass.h"
#include "game/hiddenobject/HOCustomer.h"
#include "game/hiddenobject/HOImage.h"
#include "game/managers/ScoreManager.h"
#include "game/managers/TimerManager.h"
#include "game/managers/TutorialManager.h"
#include "game/managers/WindowManager.h"
#include "game/screens/Match3Screen.h"
#include "game/utilities/WrapperClass.h"
#include "game/windows/HiddenObjectScreen/WBuyHint.h"
#include "game/windows/HiddenObjectScreen/WLevelComplete.h"
#include "game/windows/HiddenObjectScreen/WMemorize.h"
#include "game/windows/HiddenObjectScreen/WPauseGame.h"
#include "runtime/assets/AssetStore.h"
#include "runtime/core/Log.h"
#include "runtime/display/AnimationClock.h"
#include "runtime/display/Quad.h"
#include "runtime/particles/ParticleSystem.h"
#include "runtime/render/TextureAtlas.h"
#include "runtime/tween/Ease.h"
#include "runtime/tween/TweenEngine.h"
#include "runtime/xml/XmlDocument.h"

#include <algorithm>

namespace game {
namespace {

// Indexes of the hint counts in the profile's amulets.
constexpr int kMagnifierHint = 2, kBinocularHint = 3, kMagnetHint = 4;

// Maps a hint type to its slot in the saved amulets: 1 gives index 2, 2 gives index 3, and any
// other value gives index 4. A list that is too short is first filled up with zeros. The result
// refers into the vector, so writing to it changes the profile, and it is valid only until the
// vector is resized.
int& hintCount(int type) {
    auto& a = TPlayerData::state().currentAmulet;
    if (a.size() < static_cast<std::size_t>(TPlayerData::kAmulets)) a.resize(TPlayerData::kAmulets, 0);
    const int index = type == 1 ? kMagnifierHint : type == 2 ? kBinocularHint : kMagnetHint;
    return a[static_cast<std::size_t>(index)];
}

// Turns the kind found by the player's name into the enum that HOPlayRules takes. Any other kind
// counts as Normal, for which soundMusicTap counts no taps.
HOPlayRules::Profile profileKind() {
    switch (DebugProfiles::kind(TPlayerData::state().playerName)) {
        case DebugProfiles::Kind::ShortWaits: return HOPlayRules::Profile::ShortWaits;
        case DebugProfiles::Kind::CheatTargets: return HOPlayRules::Profile::CheatTargets;
        default: return HOPlayRules::Profile::Normal;
    }
}

// Does nothing when there is no Global or no sound asset, so callers need no check of their own.
void playSFX(const std::string& name) {
    if (auto* g = Global::find(); g && g->_soundAsset) g->_soundAsset->playSFX(name);
}

// May return null, so callers test the result before they use it.
WindowManager* windowLayer() {
    auto* g = Global::find();
    return g ? g->windowManager.get() : nullptr;
}

}  // namespace

// Judges by the black quad behind the windows and not by a window's name, so it holds for
// whichever window is showing the quad.
bool HiddenObjectScreen::windowOpen() const {
    WindowManager* wm = windowLayer();
    return wm && wm->blackQuad() && wm->blackQuad()->visible();
}

// One frame runs in a fixed order: the stops for an unready, paused or still gated screen, then
// the memorise countdown, which takes the whole frame, then the level timer if its gate allows,
// and last the find clock.
void HiddenObjectScreen::onUpdate(double dt) {
    Global& g = Global::getInstance();
    if (!ready || paused || (g._game && !g._game->gatesOpen())) return;
    if (onMemorize) {
        // The countdown ends in two steps. With 0.01 s left and a frame of 0.016 s the timer drops
        // to -0.006 and the text is written once more; the next frame sees the negative value and
        // closes the window.
        if (onMemorizeTimer >= 0) {
            onMemorizeTimer -= dt;
            // The text field is looked up each frame and may be absent or of another type; the
            // countdown then runs on without showing.
            auto& dict = windows::HiddenObjectScreen::WMemorize::objectsDictionary;
            if (auto it = dict.find("widgetNotifInfo"); it != dict.end())
                if (auto* text = dynamic_cast<cTextField*>(it->second.get()))
                    text->setText(LanguageClass::Loc("game_timer") + " " +
                                  std::to_string(HOPlayRules::memoriseShownSeconds(onMemorizeTimer)) + " " +
                                  LanguageClass::Loc("s_seconds"));
        } else {
            onMemorize = false;
            if (WindowManager* wm = windowLayer()) wm->hideCurrentActiveWindow();
        }
        // Leaves before the level timer and the find clock, so no playing time passes while
        // memorising, nor in the frame that closes the window.
        return;
    }
    if (timerManager && _HOClass) {
        // Gathers the conditions that can hold the clock and leaves the decision to HOPlayRules,
        // so a new reason to stop the timer belongs in the gate and not here.
        HOPlayRules::FrameGate gate;
        gate.windowOpen = windowOpen();
        gate.tutorialText = g.tutorialManager && g.tutorialManager->boxShowing();
        gate.timesUp = timerManager->timer().timesUp;
        gate.allFound = _HOClass->tally().allFound();
        gate.showingHint = _HOClass->showingHint != 0;
        // Only express mode looks at the flight of an item to its customer; in other modes this
        // stays false whatever the item does.
        gate.expressFlight =
            TGlobalClass::state().HOGameMode == ConstClass::EXPRESS_MODE && _HOClass->itemTweeningToCustomer;
        if (HOPlayRules::timerAdvances(gate)) timerManager->updateTimer(dt);
    }
    // Runs outside the gate, so the find clock advances even in a frame where the level timer is
    // held.
    if (_HOClass) _HOClass->advanceFindClock(dt);
}

// HOPlayRules::timeUp decides from the kind of play, the mode and the profile what follows. The
// express drop and the rescue offer each end the method; stopping the slots and failing the level
// can both apply in one call, in that order.
void HiddenObjectScreen::timesUp() {
    if (!ready || !_HOClass || !timerManager) return;
    const TGlobalClass::State& g = TGlobalClass::state();
    const HOPlayRules::TimeUp t =
        HOPlayRules::timeUp(playKind(), g.HOGameMode == ConstClass::EXPRESS_MODE, g.desktopVersion, rescued,
                            TPlayerData::state().relaxMode, HOClass::options().cannotFailLevel);
    if (t.expressDrop) {
        // The slot's item stays in the scene, no longer tappable; the slot leaves as missed
        // and, with the time up, no slot follows it.
        timerManager->timer().timesUp = true;
        // With no customer left there is nothing to drop, but timesUp is already set by then.
        if (_HOClass->customers.empty()) return;
        HOCustomer& slot = *_HOClass->customers.front();
        // An empty wish list skips the item part, since front() and erase() need an element; the
        // slot still leaves.
        if (!slot.itemsWanted.empty()) {
            const std::string name = slot.itemsWanted.front();
            if (HOImagePtr item = _HOClass->firstInstance(name)) item->found = true;
            slot.itemsWanted.erase(slot.itemsWanted.begin());
        }
        slot.tweenOut(nullptr, true);
        return;
    }
    if (t.rescueOffer) {
        // Set before the advertisement is shown and handed to timeUp on the next call, so the
        // rules can tell that the offer was already made.
        rescued = true;
        WrapperClass::ShowAd(WrapperClass::HELPER_QUESTS_ENERGY);
        return;
    }
    if (t.stopSlots) {
        // No slot is refilled; with none left the level ends a second later.
        timerManager->timer().timesUp = true;
        _HOClass->checkToCollectCoins();
    }
    if (t.fail) _HOClass->levelEnded();
}

// Gives the level a fresh timer. gameOver has to be cleared as well, because pauseGame refuses to
// pause while it is set.
void HiddenObjectScreen::refillTimer() {
    if (!ready || !timerManager) return;
    timerManager->resetTimer();
    if (_HOClass) _HOClass->gameOver = false;
    // The pause window the shell opened while the advertisement held the game in the
    // background closes; the player resumes from the next one.
    if (windowOpen())
        if (WindowManager* wm = windowLayer()) wm->hideCurrentActiveWindow();
}

// HOPlayRules maps the key according to the profile, so the same key may do nothing for one player
// and act for another. Keys are ignored until the level is ready.
void HiddenObjectScreen::OnKeyDown(int keyCode) {
    if (!ready) return;
    Global& g = Global::getInstance();
    switch (HOPlayRules::keyAction(keyCode, profileKind())) {
        case HOPlayRules::KeyAction::Pause: {
            WindowManager* wm = windowLayer();
            // The pause window opens only when the window manager is initialised and no other
            // window is active, so it never covers one.
            if (!wm || !wm->initialised() || !wm->currentActiveWindow().empty()) return;
            // A tutorial step that waits for the player keeps the pause window from opening.
            if (g.tutorialManager && g.tutorialManager->waitingForPlayer()) return;
            // The level is not paused: the timer stands anyway while the window is open.
            showPauseWindow();
            return;
        }
        case HOPlayRules::KeyAction::FindOne: findOne(); return;
        case HOPlayRules::KeyAction::NextLevel: nextLevelKey(); return;
        case HOPlayRules::KeyAction::SpecialOffer:
            // Acts only while the level-complete window is the active one; at other times the key
            // has no effect.
            if (WindowManager* wm = windowLayer(); wm && wm->currentActiveWindow() == "WLevelComplete") {
                windows::HiddenObjectScreen::WLevelComplete::specialOfferBonus = 100;
                windows::HiddenObjectScreen::WLevelComplete::updateSpecialOffer();
            }
            return;
        case HOPlayRules::KeyAction::None: return;
    }
}

// Finds one item on the player's behalf through correctClick. The candidates are listed, not yet
// found, assigned to a customer (custIndex above 0) and visible. The right container is tried only
// when the left one is missing or offers none.
void HiddenObjectScreen::findOne() {
    if (!_HOClass) return;
    HOCustomer::chainBonus = 0;
    auto pick = [this](const std::shared_ptr<rt::Container>& box) {
        std::vector<HOImage*> hintIndexes;
        if (!box) return false;
        // The raw pointers gathered here stay valid because the container is not changed until
        // correctClick, which comes after the choice.
        for (int i = 0; i < box->numChildren(); ++i)
            if (auto* item = dynamic_cast<HOImage*>(box->childAt(i).get()))
                if (item->listed() && !item->found && item->custIndex > 0 && item->visible())
                    hintIndexes.push_back(item);
        // Has to come before the random pick: with no candidates the range would be 0 to -1 and
        // the index would lie outside the vector.
        if (hintIndexes.empty()) return false;
        HOImage* item = hintIndexes[static_cast<std::size_t>(
            TGlobalClass::RandomRange(0, static_cast<int>(hintIndexes.size()) - 1))];
        _HOClass->correctClick(*item);
        return true;
    };
    if (!pick(_HOClass->zoomContainer)) pick(_HOClass->zoomContainerRight);
}

// In the extras the key ends the running level; in the story it moves on to the next one without
// finishing this one. Other kinds of play ignore it.
void HiddenObjectScreen::nextLevelKey() {
    Global& g = Global::getInstance();
    const HOPlayRules::Kind kind = playKind();
    if (kind == HOPlayRules::Kind::Extras) {
        if (_HOClass) _HOClass->levelEnded();
        return;
    }
    if (kind != HOPlayRules::Kind::Story || !g._game) return;
    TPlayerData::State& p = TPlayerData::state();
    // The number is raised and saved before the launch, so the advance is kept whatever happens in
    // the next level.
    ++p.currentLevelArcade;
    (void)TPlayerData::save();
    // Tests the number after the increase: going from 13 to 14 leads to the match-3 screen in drop
    // mode, going from 14 to 15 to a hidden-object level.
    if (p.currentLevelArcade % 10 == 4)
        Match3Screen::launch({.from = PuzzlePlay::From::Story, .mode = ConstClass::DROP_MODE});
    else
        launch(HOPlay::story());
}

void HiddenObjectScreen::onButtonClick(std::string_view id) {
    if (!ready) return;
    if (id == HINT_BUTTON) {
        useHintButton(1);
    } else if (id == HINT_BUTTON2) {
        useHintButton(2);
    } else if (id == HINT_BUTTON3) {
        useHintButton(3);
    } else if (id == PAUSE_BUTTON) {
        // Unlike the Pause key, the button asks for a real pause before the window opens.
        pauseGame();
        showPauseWindow();
    } else if (id == SOUND_BUTTON) {
        soundMusicTap(false);
    } else if (id == MUSIC_BUTTON) {
        soundMusicTap(true);
    }
}

// Besides switching the sound or music, counts taps for the profiles that are not Normal. Each
// button has its own count; the third tap sets it back to 0 and triggers the profile's extra, so
// taps 3, 6 and 9 do.
void HiddenObjectScreen::soundMusicTap(bool music) {
    const HOPlayRules::Profile profile = profileKind();
    int& count = music ? touchMusicCount : touchSoundCount;
    bool third = false;
    // The profile test comes first, so for a Normal profile the count is not even raised.
    if (profile != HOPlayRules::Profile::Normal && ++count >= 3) {
        count = 0;
        third = true;
    }
    // Writes all three hint counts, then saves them and refreshes the buttons. With zero set the
    // value of add is ignored; otherwise add 20 turns a count of 3 into 23.
    auto setHints = [this](int add, bool zero) {
        for (int type = 1; type <= 3; ++type) hintCount(type) = zero ? 0 : hintCount(type) + add;
        TPlayerData::saveVariable(&TPlayerData::State::currentAmulet);
        UpdateHintTexts();
    };
    if (music) {
        if (third && profile == HOPlayRules::Profile::ShortWaits) setHints(0, true);
        toggleMusic();
        if (third && profile == HOPlayRules::Profile::CheatTargets) setHints(20, false);
    } else {
        toggleSound();
        if (third && profile == HOPlayRules::Profile::CheatTargets && _HOClass) {
            // Sets the served count as for a finished level: 1 when a single customer takes the
            // whole list, else the number of listed items. The pay is the money modifier times
            // that list length, so 12 items at a modifier of 2 pay 24.
            _HOClass->customersServed = HOClass::options().allItemsTo1Customer ? 1 : _HOClass->listedCount;
            if (scoreManager) _HOClass->payMoney(TGlobalClass::getMoneyModifier() * _HOClass->listedCount);
            // The level ends one second later, and the visit may be over by then. The weak pointer
            // to m_level, which onKill resets, tells the call whether it still belongs to the same
            // visit.
            rt::TweenEngine::current().delayedCall(
                1,
                [this, alive = std::weak_ptr<int>(m_level)] {
                    if (!alive.expired() && _HOClass) _HOClass->levelEnded();
                },
                this);
        }
    }
}

void HiddenObjectScreen::updateSoundAndMusic() {
    showSoundAndMusic(imageAtlas.get(), soundButton.get(), musicButton.get());
}

// Returns early until the panel exists. The array's order must follow the hint types, since type 1
// reads element 0; a button that is missing is skipped.
void HiddenObjectScreen::UpdateHintTexts() {
    if (!uiBG) return;
    const std::array<std::shared_ptr<cButton>, 3> buttons{hintButton, hintButton2, hintButton3};
    for (int type = 1; type <= 3; ++type)
        if (const auto& b = buttons[static_cast<std::size_t>(type - 1)]) b->setText(std::to_string(hintCount(type)));
}

// Spends one hint of the given type, or offers a way to get more when there are none. Nothing
// happens while another hint is showing, so quick taps cannot spend several.
void HiddenObjectScreen::useHintButton(int type) {
    if (!_HOClass || _HOClass->showingHint != 0) return;
    int& count = hintCount(type);
    if (count > 0) {
        // A hint that finds nothing to show costs nothing.
        if (!_HOClass->useHint(type)) return;
        if (type == 1)
            if (auto* t = Global::getInstance().tutorialManager.get()) t->triggerTutorial("used_hint1");
        playSFX("hint_" + std::to_string(type));
        _HOClass->hintUsed();
        // The reference leads into the stored amulets, so the decrease must come before
        // saveVariable for the new count to be saved and shown.
        --count;
        TPlayerData::saveVariable(&TPlayerData::State::currentAmulet);
        UpdateHintTexts();
        if (type == 3) showMagnet();
        return;
    }
    // The hint type travels with the request, so the receiver knows which hint is asked for: an
    // advertisement off the desktop, the purchase window on it.
    const WindowData data{{"type", type}};
    if (!TGlobalClass::state().desktopVersion) {
        WrapperClass::ShowAd(WrapperClass::HELPER_HOG_HINT, &data);
    } else if (WindowManager* wm = windowLayer()) {
        wm->showWindow<windows::HiddenObjectScreen::WBuyHint>(data);
    }
}

// Plays the magnet hint's show. The picture and its two emitters are built on first use, reused
// for the rest of the visit and released in onKill.
void HiddenObjectScreen::showMagnet() {
    Global& g = Global::getInstance();
    if (!magnet) {
        rt::TexturePtr t = imageAtlas ? imageAtlas->getTexture("magnet") : nullptr;
        // Without the picture the whole show is left out, particles included.
        if (!t) return;
        magnet = cImage::create(t);
        magnet->setName("magnet");
        // The pivot lies in the middle so that shakeMagnet turns the picture about its centre.
        magnet->setPivot(t->width() / 2, t->height() / 2);
        magnet->setTouchable(false);
        magnet->setPosition(-200, 300);
        g._gameS->addChild(magnet);
    }
    if (!magnetPS1) {
        // A config that is missing or cannot be parsed stays at its defaults; both emitters are
        // created all the same, so the code below can rely on them.
        rt::ParticleConfig config1, config2;
        if (g.assetManager) {
            if (rt::XmlPtr xml = g.assetManager->getXml("magnet1"))
                if (auto c = rt::ParticleConfig::parse(xml->root())) config1 = *c;
            if (rt::XmlPtr xml = g.assetManager->getXml("magnet2"))
                if (auto c = rt::ParticleConfig::parse(xml->root())) config2 = *c;
        }
        const rt::TexturePtr dot = g.assetManager ? g.assetManager->getTexture("circle_tex") : nullptr;
        magnetPS1 = rt::ParticleSystem::create(config1, dot);
        magnetPS1->setName("magnetPS1");
        magnetPS1->setPosition(110, 270);
        magnetPS1->setRotation(0.45f);
        magnetPS2 = rt::ParticleSystem::create(config2, dot);
        magnetPS2->setName("magnetPS2");
        magnetPS2->setPosition(120, 270);
        for (const auto& ps : {magnetPS1, magnetPS2}) {
            ps->setTouchable(false);
            // The clock is what advances an emitter. onKill has to take each one out of it again
            // before letting go.
            rt::AnimationClock::current().add(ps);
            g._gameS->addChild(ps);
        }
    }
    rt::TweenEngine& tweens = rt::TweenEngine::current();
    // Keyed to the screen, so the end of the visit cancels the pending starts and stops.
    for (const auto& ps : {magnetPS1, magnetPS2}) {
        // The calls hold only weak pointers, so a waiting start or stop does not keep an emitter
        // alive.
        std::weak_ptr<rt::ParticleSystem> weak = ps;
        tweens.delayedCall(
            0.5,
            [weak] {
                if (auto p = weak.lock()) p->start();
            },
            this);
        tweens.delayedCall(
            2.5,
            [weak] {
                if (auto p = weak.lock()) p->stop();
            },
            this);
    }
    shakeCount = 0;
    shakeMagnet();
    // The magnet reaches x 100 after 0.5 s, just as the emitters start, begins to leave at 2.5 s,
    // just as they stop, and is off the stage at 3 s.
    tweens.to(magnet, 0.5, rt::TweenVars().prop("x", 100).overlap());
    tweens.to(magnet, 0.5, rt::TweenVars().prop("x", -200).delay(2.5).ease(rt::Ease::expoIn).overlap());
}

// One swing turns the magnet to 0.1 radians and back, 0.1 s each way, then calls this again. The
// count is raised before the test, so from 0 it lets calls 1 to 9 through and the tenth stops:
// nine swings, about 1.8 s.
void HiddenObjectScreen::shakeMagnet() {
    if (!magnet || ++shakeCount >= 10) return;
    std::weak_ptr<cImage> weak = magnet;
    rt::TweenEngine::current().to(
        magnet, 0.1, rt::TweenVars().prop("rotation", 0.1f).overlap().onComplete([this, weak] {
            auto m = weak.lock();
            if (!m) return;
            rt::TweenEngine::current().to(m, 0.1,
                                          rt::TweenVars().prop("rotation", 0).overlap().onComplete([this, weak] {
                                              if (weak.lock()) shakeMagnet();
                                          }));
        }));
}

void HiddenObjectScreen::unfreezeTimer() {
    if (ready && timerManager) timerManager->setFreezed(false);
}

// Refuses the pause once the game is over; otherwise the base class does the work.
void HiddenObjectScreen::pauseGame() {
    if (_HOClass && _HOClass->gameOver) return;
    PlayScreen::pauseGame();
}

// Ends the visit. ready goes first so that keys, buttons and frames are refused, then waiting
// calls and links are cut, then the level and the display parts are released, and the base class
// comes last.
void HiddenObjectScreen::onKill() {
    ready = false;
    rt::TweenEngine* tweens = rt::TweenEngine::find();
    // Cancels what was keyed to the screen: the emitters' starts and stops and the delayed level
    // end from soundMusicTap.
    if (tweens) tweens->killDelayedCallsTo(this);
    // Expires the weak pointers that delayed calls test, so one that still ran would do nothing.
    m_level.reset();
    m_links.clear();
    // Comes before _HOClass is disposed of, because the effects were built on it and added to its
    // scene.
    disposeEffects();
    if (_HOClass) _HOClass->dispose();
    _HOClass.reset();
    // The casts give the pointers one common type, as the braced list needs. The parts leave the
    // display first; the resets below then drop the screen's own references.
    for (auto* part :
         {static_cast<rt::DisplayObject*>(scoreManager.get()), static_cast<rt::DisplayObject*>(timerManager.get()),
          static_cast<rt::DisplayObject*>(uiBG.get()), static_cast<rt::DisplayObject*>(hintButton.get()),
          static_cast<rt::DisplayObject*>(hintButton2.get()), static_cast<rt::DisplayObject*>(hintButton3.get()),
          static_cast<rt::DisplayObject*>(pauseButton.get()), static_cast<rt::DisplayObject*>(musicButton.get()),
          static_cast<rt::DisplayObject*>(soundButton.get())})
        if (part) part->removeFromParent(true);
    scoreManager.reset();
    timerManager.reset();
    uiBG.reset();
    hintButton.reset();
    hintButton2.reset();
    hintButton3.reset();
    pauseButton.reset();
    musicButton.reset();
    soundButton.reset();
    if (magnet) {
        // The slide and the shake may still be running, so they are stopped before the picture is
        // disposed of.
        if (tweens) tweens->killTweensOf(magnet);
        magnet->removeFromParent(true);
        magnet.reset();
    }
    // Loops over the addresses of the members, so that reset() empties the members themselves and
    // not copies.
    for (auto* ps : {&magnetPS1, &magnetPS2}) {
        if (!*ps) continue;
        if (auto* clock = rt::AnimationClock::find()) clock->remove(ps->get());
        (*ps)->removeFromParent(true);
        ps->reset();
    }
    onMemorize = false;
    TGlobalClass::State& g = TGlobalClass::state();
    g.HOisQuest = false;
    // These hooks outlive the visit, so they are emptied to keep a later call from reaching a
    // level that is gone.
    WrapperClass::Hooks& hooks = WrapperClass::hooks();
    hooks.hoRefillTimer = nullptr;
    hooks.hoTimesUp = nullptr;
    hooks.hoUpdateHintTexts = nullptr;
    PlayScreen::onKill();
}

}  // namespace game
