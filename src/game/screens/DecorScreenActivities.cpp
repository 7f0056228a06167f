// The throne room's timed activities: their buttons by progress, the waits on the server
// clock with their countdowns, and the presses that start them or say why not.
#include "game/Achievement.h"
#include "game/ConstClass.h"
#include "game/DebugProfiles.h"
#include "game/QuestID.h"
#include "game/TGlobalClass.h"
#include "game/TPlayerData.h"
#include "game/TSaveData.h"
#include "game/TutorialID.h"
#include "game/base/Global.h"
#include "game/base/Screens.h"
#include "game/base/cButton.h"
#include "game/base/cImage.h"
#include "game/base/cQuad.h"
#include "game/base/cTextField.h"
#include "game/managers/CooldownManager.h"
#include "game/managers/QuestManager.h"
#include "game/managers/TutorialManager.h"
#include "game/managers/WindowManager.h"
#include "game/screens/DecorScreen.h"
#include "game/screens/HubLayout.h"
#include "game/screens/Match3HexScreen.h"
#include "game/screens/Match3Screen.h"
#include "game/screens/PlumberScreen.h"
#include "game/utilities/ScreenShot.h"
#include "game/utilities/WrapperClass.h"
#include "game/windows/DecorScreen/WBuildDecor.h"
#include "game/windows/DecorScreen/WScreenshotSaved.h"
#include "game/windows/DecorScreen/WSpinWheelNotReady.h"
#include "runtime/core/Log.h"
#include "runtime/display/Container.h"
#include "runtime/input/TouchEvent.h"
#include "runtime/render/TextureAtlas.h"
#include "runtime/tween/TweenEngine.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <limits>

namespace game {

namespace {

using NotReady = windows::DecorScreen::WSpinWheelNotReady;

// One row per timed activity, naming its layout button, the name given to its countdown field, and
// the opening of the notice shown while it waits. The row's position is the activity id, so a new
// row has to go in at the index of its id.
struct Timed {
    const char* button;
    const char* field;
    const char* waitText;  // the notice while the wait runs, the countdown text follows
};

// By WSpinWheelNotReady's activity ids.
constexpr Timed kTimed[] = {
    {"getMaterialBtn", "materialTimerText", "There are no materials available to collect now. Come back after "},
    {"cleanAisleBtn", "cleanTimerText", "Everything is still spotless. Come back for cleaning after "},
    {"spinWheelBtn", "wheelTimerText", "The Lucky Wheel is available only once a day. You can try your luck again in "},
    {"collectHoneyBtn", "honeyTimerText", "Honey is not available right now. Come back to collect honey after "},
    {"rocketBtn", "fireworkTimerText", "Launching firework need some preparations. Come back to play after "},
};
// Bounds the loops and range checks over kTimed and over the visit's timerText, which has five
// slots. The three must grow together.
constexpr int kTimedCount = 5;

// The server time has three states: empty while unknown, present but not finite, and finite. Only
// the last passes here, since waits are computed by arithmetic on it.
bool serverClockValid() {
    const auto& t = TGlobalClass::state().serverTime;
    return t && std::isfinite(*t);
}

// Only meaningful for honey and fireworks: every id other than HONEY yields the fireworks slot, so
// callers sort out the material, cleaning and wheel ids first.
int slotOf(int game) {
    return game == NotReady::HONEY ? CooldownManager::MINIGAME_HONEY : CooldownManager::MINIGAME_FIREWORKS;
}

void openNotReady(const WindowData& data) {
    if (auto* g = Global::find(); g && g->windowManager) g->windowManager->showWindow<NotReady>(data);
}

}  // namespace

// A window of a later part of the game, opened by its name; one not in the game yet is logged.
void DecorScreen::openWindowNamed(std::string_view name) {
    Global& g = Global::getInstance();
    if (!g.windowManager) return;
    const WindowClass* cls = WindowClass::find(name);
    if (!cls) {
        rt::Log::warning("DecorScreen: no window " + std::string(name) + " in this build");
        return;
    }
    g.windowManager->showWindow(*cls);
}

void DecorScreen::pressGetMaterial() {
    Global& g = Global::getInstance();
    // The blueprint lesson sends the player into the material game whatever the clock says.
    if (g.tutorialManager && g.tutorialManager->currentDialogueID == TutorialID::FIRST_BLUEPRINT) {
        // Set before the launch so that it is already in place when the material game starts. The
        // return below skips pressTimed and with it both the clock and the wait check.
        Screens::getInstance().get<Match3Screen>().firstTimePlayMaterial = true;
        Match3Screen::launch(PuzzlePlay{PuzzlePlay::From::ThroneRoom, ConstClass::MATERIAL_MODE});
        return;
    }
    pressTimed(NotReady::MATERIAL);
}

// The checks run from general to specific: clock unknown, clock failed, mystery box, then the
// activity's own wait. Each failing check opens a notice and ends the press, so startTimed is
// reached only with a finite clock and no time left.
void DecorScreen::pressTimed(int game) {
    if (!TGlobalClass::state().serverTime) {
        // Starts a fetch unless one is already under way. The press is not remembered: once the
        // clock has arrived the player has to press again.
        checkForConnection();
        openNotReady(WindowData{{"info", std::string("Connecting to Server")}});
        return;
    }
    if (CooldownManager::status == "error" || !serverClockValid()) {
        openNotReady(WindowData{{"title", std::string("Connection Error")},
                                {"info", std::string("Check your internet connection.")}});
        return;
    }
    // The mystery box depends on a rewarded ad being ready, not on a wait, and has no row in
    // kTimed, so it is settled before the id is used as an index.
    if (game == NotReady::MYSTERY_BOX) {
        if (!WrapperClass::rewardNeutralReady) {
            openNotReady(
                WindowData{{"game", NotReady::MYSTERY_BOX},
                           {"info", std::string("Mystery Box is not available right now. Please try again later.")}});
            return;
        }
        WrapperClass::ShowAd(WrapperClass::NEUTRAL_MYSTERY_BOX);
        return;
    }
    // From here the id indexes kTimed, so anything outside 0 to 4 is dropped.
    if (game < 0 || game >= kTimedCount) return;
    double left = 0;
    std::string text;
    // Material, cleaning and wheel use the seconds the hub counts down itself; the default covers
    // honey and fireworks, whose remaining time is asked from CooldownManager.
    switch (game) {
        case NotReady::MATERIAL: left = materialTimeLeft; break;
        case NotReady::CLEANING: left = cleanTimeLeft; break;
        case NotReady::SPINWHEEL: left = wheelTimeLeft; break;
        default: left = CooldownManager::getCooldown(slotOf(game)); break;
    }
    // Zero or a negative remainder counts as over. Otherwise the notice joins the row's sentence
    // and the time left, formatted from the same source that left was read from.
    if (left > 0) {
        const std::string countdown = game == NotReady::HONEY || game == NotReady::FIREWORK
                                          ? CooldownManager::getCdText(slotOf(game))
                                          : CooldownManager::cdText(left);
        openNotReady(WindowData{{"game", game}, {"info", kTimed[game].waitText + countdown}});
        return;
    }
    startTimed(game);
}

void DecorScreen::startTimed(int game) {
    switch (game) {
        case NotReady::SPINWHEEL: openWindowNamed("WSpinningWheel"); break;
        case NotReady::MATERIAL:
            Match3Screen::launch(PuzzlePlay{PuzzlePlay::From::ThroneRoom, ConstClass::MATERIAL_MODE});
            break;
        case NotReady::CLEANING:
            Match3Screen::launch(PuzzlePlay{PuzzlePlay::From::ThroneRoom, ConstClass::CLEAR_MODE});
            break;
        case NotReady::HONEY: Match3HexScreen::launch(PuzzlePlay{}); break;
        case NotReady::FIREWORK: PlumberScreen::launch(PuzzlePlay{}); break;
        default: break;
    }
}

// An empty clock leads to a fetch, but not a second one while the status is "connecting". A finite
// clock recomputes the waits, and a present but non-finite one does neither.
void DecorScreen::checkForConnection() {
    const auto& t = TGlobalClass::state().serverTime;
    if (!t) {
        if (CooldownManager::status != "connecting") CooldownManager::checkConnection();
    } else if (std::isfinite(*t)) {
        setTimeLeft();
    }
}

void DecorScreen::serverTimeLoaded() {
    if (!ready) return;
    setTimeLeft();
    // The build window counts the material wait too while it is open.
    Global& g = Global::getInstance();
    if (!g.windowManager) return;
    // setTimeLeft returns before its own call to the build window when the clock is not finite, so
    // this call is the one that reaches an open window in that case.
    const auto open = g.windowManager->openWindows();
    if (std::find(open.begin(), open.end(), "WBuildDecor") != open.end())
        windows::DecorScreen::WBuildDecor::setTimeLeft();
}

// ---------------------------------------------------------------------------------------
// Waits and countdowns

void DecorScreen::buildCountdowns(Visit& v) {
    for (int i = 0; i < kTimedCount; ++i) {
        auto* b = dynamic_cast<cButton*>(object(kTimed[i].button));
        // A button missing from the layout leaves its timerText slot null, which is why the users
        // of that array test the field before touching it.
        if (!b) continue;
        auto t = cTextField::create(100, 50, "--:--", "brady", 30, 0x00FF00);
        t->setName(kTimed[i].field);
        t->setTouchable(false);
        // One line: "10h:59m" is wider than the field and runs over its edges.
        t->setWordWrap(false);
        // Half of the 100 by 50 size, so the position set below is the centre of the text.
        t->setPivot(50, 25);
        const bool lower = i == NotReady::MATERIAL || i == NotReady::CLEANING;
        // The field becomes a child of the button and is placed in the button's unscaled
        // coordinates, so the scale is divided out: a height of 90 at scale 0.9 gives 100. The
        // lower bound of 0.001 avoids dividing by zero.
        const float h = b->height() / std::max(b->scaleY(), 0.001f);
        // With h at 100, the material and cleaning texts are centred at 85, the other three right
        // on the bottom edge at 100.
        t->setPosition(b->pivotX(), lower ? h - 15 : h);
        b->addChild(t);
        v.timerText[static_cast<std::size_t>(i)] = t;
    }
}

// The grey picture is found by name, as key plus "_gray". If the atlas lacks the texture, or the
// layout lacks the button, the current picture stays.
void DecorScreen::setButtonTexture(const std::string& key, bool grey) {
    auto* b = dynamic_cast<cButton*>(object(key));
    if (!b || !imageAtlas) return;
    if (auto tex = imageAtlas->getTexture(grey ? key + "_gray" : key)) b->setTexture(tex);
}

// Safe to repeat at any time during a visit: the waits are derived afresh from the server time and
// the player's last plays, and each countdown is restarted rather than added to.
void DecorScreen::setTimeLeft() {
    Visit* v = visit();
    if (!ready || !v || !serverClockValid()) return;
    const double now = *TGlobalClass::state().serverTime;
    const auto& p = TPlayerData::state();
    const auto& g = TGlobalClass::state();
    // All five go grey first. countdownStep below never greys a button, it only restores the
    // normal picture of those whose wait is over, so this has to come before the loop.
    for (const Timed& t : kTimed) setButtonTexture(t.button, true);
    wheelTimeLeft = HubLayout::wheelWait(now, p.lastPlayedWheel);
    if (auto& t = v->timerText[NotReady::SPINWHEEL]) t->setVisible(true);
    materialTimeLeft = HubLayout::activityWait(g.GetMaterialCooldown, now, p.lastPlayedGetMaterial);
    cleanTimeLeft = HubLayout::activityWait(g.CleanAisleCooldown, now, p.lastPlayedCleanAisle);
    auto* tw = rt::TweenEngine::find();
    for (int i = 0; i < kTimedCount; ++i) {
        // Drops the pending step, found by the slot address that countdownStep schedules under.
        // Without this, each call would add another chain and a hub-counted wait would lose two or
        // more seconds per second.
        if (tw) tw->killDelayedCallsTo(&v->timerText[static_cast<std::size_t>(i)]);
        countdownStep(i);
    }  // An open build window counts the same material wait.
    windows::DecorScreen::WBuildDecor::setTimeLeft();
}

// One link of a one-second chain: it shows the time left and schedules itself again. Once the wait
// is over it hides the field, restores the button's picture and schedules nothing, which ends the
// chain.
void DecorScreen::countdownStep(int game) {
    Visit* v = visit();
    if (!ready || !v || game < 0 || game >= kTimedCount) return;
    const auto& text = v->timerText[static_cast<std::size_t>(game)];
    // Points at the member to count down for the three waits the hub keeps. Null for honey and
    // fireworks, which are read from CooldownManager at each step and not decremented here.
    double* wait = game == NotReady::MATERIAL    ? &materialTimeLeft
                   : game == NotReady::CLEANING  ? &cleanTimeLeft
                   : game == NotReady::SPINWHEEL ? &wheelTimeLeft
                                                 : nullptr;
    const double left = wait ? *wait : CooldownManager::getCooldown(slotOf(game));
    // Written as a negation so that NaN also ends the countdown instead of running on.
    if (!(left > 0)) {
        if (text) text->setVisible(false);
        setButtonTexture(kTimed[game].button, false);
        return;
    }
    // The second is taken off before the text is set, so a wait of 90 first shows as 89.
    // pressTimed reads the same member, so its notice agrees with the button's countdown.
    if (wait) {
        *wait -= 1;
        if (text) text->setText(CooldownManager::cdText(*wait));
    } else if (text) {
        text->setText(CooldownManager::getCdText(slotOf(game)));
    }
    auto* tw = rt::TweenEngine::find();
    if (!tw) return;
    // The token expires with the visit. The callback tests it first, so a step left over from an
    // earlier entry does not touch the newly built hub.
    auto token = visitToken();
    tw->delayedCall(
        1,
        [this, token, game] {
            if (!token.expired()) countdownStep(game);
        },
        &v->timerText[static_cast<std::size_t>(game)]);
}

// A direct call is a full step: it takes off a second and schedules the next one. Called beside a
// running countdown it starts a second chain; setTimeLeft is the way to restart one.
void DecorScreen::updateMaterialText() { countdownStep(NotReady::MATERIAL); }
void DecorScreen::updateCleanText() { countdownStep(NotReady::CLEANING); }
void DecorScreen::updateWheelText() { countdownStep(NotReady::SPINWHEEL); }
void DecorScreen::updateHoneyText() { countdownStep(NotReady::HONEY); }
void DecorScreen::updateFireworkText() { countdownStep(NotReady::FIREWORK); }

void DecorScreen::unlockMysteryBoxBtn(bool ready_) {
    // The member ready says whether the hub is built; the parameter ready_ says whether the box
    // can be opened.
    if (!ready) return;
    setButtonTexture("mysteryBoxBtn", !ready_);
}

// ---------------------------------------------------------------------------------------
// The buttons by progress

void DecorScreen::setUIVisible() {
    const auto& p = TPlayerData::state();
    // Debug profiles keep the layout as it stands: nothing below runs for them, including the
    // blueprint refresh.
    if (DebugProfiles::isDebugProfile(p.playerName)) return;
    const auto& g = TGlobalClass::state();
    // Visibility is decided first because the positions below are computed from it.
    const auto shown = HubLayout::shownButtons(p, g.desktopVersion, g.EnablePurchaseCoins);
    for (const auto& [key, on] : shown)
        if (auto* o = object(key)) o->setVisible(on);
    for (const auto& [key, at] : HubLayout::places(shown)) {
        auto* o = object(key);
        if (!o) continue;
        // These four stand in a column and are given a y; the remaining keys are given an x. The
        // other coordinate keeps its layout value.
        const bool column =
            key == "getMaterialBtn" || key == "cleanAisleBtn" || key == "collectHoneyBtn" || key == "rocketBtn";
        if (column)
            o->setY(at);
        else
            o->setX(at);
    }
    setButtonTexture("stampRewardBtn", p.stampCardLevel >= 50);
    setButtonTexture("mysteryBoxBtn", !WrapperClass::rewardNeutralReady);
    updateBlueprints(false);
    Visit* v = visit();
    // Only switches the mark on. When no reward is available its state is left alone.
    if (v && v->achievementSeru && Achievement::rewardAvailable()) {
        v->achievementSeru->setVisible(true);
        tweenSeruImg(v->achievementSeru);
    }
}

}  // namespace game

namespace game {

// ---------------------------------------------------------------------------------------
// The observe view and the snapshot

void DecorScreen::startObserving() {
    Global& g = Global::getInstance();
    Visit* v = visit();
    if (!v || !background) return;
    if (g.tutorialManager) g.tutorialManager->triggerTutorial("clicked_observe_button");
    // The background's touchable flag doubles as the observe-view flag: touchBG tests and clears
    // it, and addActivityState reports it as "observe".
    background->setTouchable(true);
    // Any touch on the room ends the view, whatever piece of the room it lands on.
    if (g._gameS && !v->layerTouch.connected()) {
        rt::DisplayObject* layer = g._gameS.get();
        // Connected once per visit and kept after the view ends. Later touches still arrive here,
        // and touchBG ignores them while the flag is off.
        v->layerTouch = g._gameS->on<rt::TouchEvent>(rt::EventType::Touch, [this, layer](rt::TouchEvent& e) {
            if (e.getTouch(layer, rt::TouchPhase::Began)) touchBG();
        });
    }
    tweenUIout(true);
    if (g.questManager) g.questManager->changeCounter(QuestID::OBSERVE_MODE);
}

void DecorScreen::touchBG() {
    if (!background || !background->touchable()) return;
    // Cleared before the controls return, so a second touch during the slide finds the flag off
    // and does not start it again.
    background->setTouchable(false);
    tweenUIin();
}

int DecorScreen::nextScreenshotNumber() {
    Global& g = Global::getInstance();
    // One past the last number used. With 4 stored and pictures 5 and 6 in the gallery folder, the
    // loop below moves on to 7; without a gallery folder 5 is returned unchecked.
    int n = TSaveData::state().screenshotIdx + 1;
    // A new picture never replaces one the player kept.
    if (g._screenshot && !g._screenshot->galleryFolder.empty()) {
        // With an error code, exists reports a failed lookup as false instead of throwing, so the
        // search simply stops there. The limit test keeps ++n from overflowing.
        std::error_code ec;
        while (n < std::numeric_limits<int>::max() && std::filesystem::exists(g._screenshot->file(n), ec)) ++n;
    }
    return n;
}

// Runs on a fixed timetable: the controls need 0.5 s to leave, the quad and text are hidden at
// 1.45 s, and the picture is taken at 1.5 s. The last 0.05 s let a frame be drawn without them, so
// shortening that gap risks having them in the picture.
void DecorScreen::snapshot() {
    Visit* v = visit();
    auto* tw = rt::TweenEngine::find();
    if (!v || !tw) return;
    tweenUIout();
    if (v->snapshotQuad) v->snapshotQuad->setVisible(true);
    if (v->snapshotText) v->snapshotText->setVisible(true);
    // The number is stored and saved before the picture exists, and the later callback reads it
    // back from there. A failed picture therefore still uses up its number.
    TSaveData::state().screenshotIdx = nextScreenshotNumber();
    TSaveData::save();
    auto token = visitToken();
    tw->delayedCall(
        1.45,
        [this, token] {
            Visit* cur = visit();
            if (token.expired() || !ready || !cur) return;
            if (cur->snapshotQuad) cur->snapshotQuad->setVisible(false);
            if (cur->snapshotText) cur->snapshotText->setVisible(false);
        },
        &v->snapshotQuad);
    tw->delayedCall(
        1.5,
        [token] {
            if (token.expired()) return;
            Global& g = Global::getInstance();
            // The notice opens only if the picture was really taken; without a screenshot helper
            // or on failure the snapshot ends silently.
            const bool saved = g._screenshot && g._screenshot->takeScreenShot(TSaveData::state().screenshotIdx);
            if (saved && g.windowManager) g.windowManager->showWindow<windows::DecorScreen::WScreenshotSaved>();
        },
        &v->snapshotQuad);
}

}  // namespace game

namespace game {

void DecorScreen::addActivityState(rt::Json& j) const {
    j.set("wheelTimeLeft", wheelTimeLeft);
    j.set("materialTimeLeft", materialTimeLeft);
    j.set("cleanTimeLeft", cleanTimeLeft);
    j.set("observe", background && background->touchable());
    rt::Json countdowns = rt::Json::object();
    rt::Json buttons = rt::Json::object();
    // Without a visit, "countdowns" and "buttons" are still written, as empty objects, while
    // "infoTextShown" and "snapshotShown" are left out.
    if (Visit* v = visit()) {
        for (int i = 0; i < kTimedCount; ++i) {
            const auto& t = v->timerText[static_cast<std::size_t>(i)];
            if (!t) continue;
            rt::Json c = rt::Json::object();
            c.set("text", t->text());
            c.set("shown", t->visible());
            countdowns.set(kTimed[i].field, c);
        }
        j.set("infoTextShown", v->infoText && v->infoText->visible());
        j.set("snapshotShown", v->snapshotQuad && v->snapshotQuad->visible());
        // Each layout button: shown, where it stands, and its picture (grey or not).
        for (const auto& b : _buttons) {
            if (!b) continue;
            rt::Json e = rt::Json::object();
            e.set("shown", b->visible());
            e.set("x", b->x());
            e.set("y", b->y());
            // Greyness is read back by comparing the button's current texture with its "_gray"
            // one, so a button that has no such texture reports false.
            const auto grey = imageAtlas ? imageAtlas->getTexture(b->name() + "_gray") : nullptr;
            e.set("grey", grey && b->upState() == grey);
            buttons.set(b->name(), e);
        }
    }
    j.set("countdowns", countdowns);
    j.set("buttons", buttons);
}

}  // namespace game
