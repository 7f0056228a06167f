/*
 * Lets test scripts inspect and drive the hidden-object game. installHOHarness() registers
 * screenState() as a state section, along with commands that launch a play, use a hint or find
 * items. The commands check their arguments and the running game first and report a refusal by
 * throwing HarnessError. They then act through the game's own entry points:
 * HiddenObjectScreen::launch, the engine's useHint or a simulated tap. The state report is built
 * afresh from the live screen, and its set of keys depends on what currently exists.
 */
#include "game/hiddenobject/HOHarness.h"

#include "game/TGlobalClass.h"
#include "game/TPlayerData.h"
#include "game/base/Game.h"
#include "game/base/Global.h"
#include "game/base/Screens.h"
#include "game/base/cButton.h"
#include "game/hiddenobject/HOClass.h"
#include "game/hiddenobject/HOCustomer.h"
#include "game/hiddenobject/Spotlight.h"
#include "game/managers/ScoreManager.h"
#include "game/managers/TimerManager.h"
#include "game/screens/HiddenObjectScreen.h"
#include "runtime/display/Container.h"
#include "runtime/harness/Harness.h"

#include <string>

namespace game {
namespace {

// Keeps the list's order; an empty list gives an empty array.
rt::Json names(const std::vector<std::string>& list) {
    rt::Json j = rt::Json::array();
    for (const std::string& n : list) j.push(n);
    return j;
}

// The scene container's transform, the hint in progress, the lens window and the torch.
rt::Json zoomState(const HOClass& e) {
    // Without a scene container the result is an empty object, so the "zoom" key is still present
    // but has nothing in it.
    rt::Json j = rt::Json::object();
    if (!e.zoomContainer) return j;
    const rt::Container& c = *e.zoomContainer;
    j.set("scale", c.scaleX());
    j.set("x", c.x());
    j.set("y", c.y());
    j.set("pivotX", c.pivotX());
    j.set("pivotY", c.pivotY());
    j.set("lastZoomScale", e.lastZoomScale);
    j.set("showingHint", e.showingHint);
    // The lens keys need both a clip rectangle and the lens mode, so a clip set in another mode is
    // not reported as a lens.
    if (c.clipRect() && HOClass::options().magicLensMode) {
        j.set("lensX", c.clipRect()->x);
        j.set("lensY", c.clipRect()->y);
    }
    if (e.spotFx) {
        j.set("torchX", e.torchPosition.x);
        j.set("torchY", e.torchPosition.y);
        j.set("spotWidth", e.spotFx->spotWidth());
    }
    return j;
}

rt::Json screenState() {
    rt::Json j = rt::Json::object();
    HiddenObjectScreen* s = &Screens::getInstance().get<HiddenObjectScreen>();
    if (!s) return j;
    const TGlobalClass::State& g = TGlobalClass::state();
    const char* kinds[] = {"story", "extras", "other", "quest"};
    // The play kind's numeric value indexes this array directly, so the strings must keep the
    // enum's order and a new kind needs its own entry.
    j.set("kind", kinds[static_cast<int>(HiddenObjectScreen::playKind())]);
    j.set("ready", s->ready);
    j.set("paused", s->paused);
    j.set("relax", TPlayerData::state().relaxMode);
    j.set("currentSceneIdx", s->currentSceneIdx);
    j.set("currentScenePack", s->currentScenePack);
    j.set("HOGameMode", g.HOGameMode);
    j.set("HOSearchMode", g.HOSearchMode);
    // The level's figures; a screen with no level shows a fresh tally.
    static const LevelTally kNoLevel;
    const LevelTally& tally = s->_HOClass ? s->_HOClass->tally() : kNoLevel;
    j.set("itemsFound", tally.itemsFound());
    j.set("correctClicks", tally.correctClicks());
    j.set("missClicks", tally.missClicks());
    // Reads 0 until the score manager exists, whatever the tally holds.
    j.set("money", s->scoreManager ? tally.money() : 0);
    j.set("chainBonus", HOCustomer::chainBonus);
    j.set("usedHint", tally.usedHint());
    j.set("rescued", s->rescued);
    j.set("onMemorize", s->onMemorize);
    // Present only during the memorize phase, so a script should test onMemorize before reading
    // it.
    if (s->onMemorize) j.set("onMemorizeTimer", s->onMemorizeTimer);
    // The "timer" key is left out altogether when the screen has no timer manager.
    if (const TimerManager* t = s->timerManager.get()) {
        rt::Json timer = rt::Json::object();
        timer.set("timeLeft", t->timer().timeLeft);
        timer.set("actualTimeLeft", t->timer().actualTimeLeft);
        timer.set("totalTime", t->timer().totalTime);
        timer.set("timeScale", t->timer().timeScale);
        timer.set("paused", t->timer().paused);
        timer.set("disabled", t->timer().disabled);
        timer.set("timesUp", t->timer().timesUp);
        j.set("timer", std::move(timer));
    }
    rt::Json hints = rt::Json::array();
    // Hidden buttons are left out, so the list shows which hints are on display and not which
    // exist.
    for (const auto* b : {s->hintButton.get(), s->hintButton2.get(), s->hintButton3.get()})
        if (b && b->visible()) hints.push(b->name());
    j.set("hintButtons", std::move(hints));
    j.set("totalListedItems", tally.listedItems());
    j.set("moneyGotFromCoins", tally.moneyFromCoins());
    j.set("coinScatteredFound", tally.coinsFound());
    // Keys set above are reported even with no level; those below appear only while an engine
    // exists.
    HOClass* e = s->_HOClass.get();
    if (!e) return j;
    j.set("listedCount", e->listedCount);
    j.set("listedItems", names(e->listedItems));
    j.set("customersServed", e->customersServed);
    j.set("gameOver", e->gameOver);
    j.set("penaltyCounter", e->penaltyCounter);
    j.set("penaltyShowing", e->penaltyShowing());
    j.set("soundCombo", e->soundCombo);
    j.set("coinsShown", e->coinsShown());
    rt::Json slots = rt::Json::array();
    for (const auto& c : e->customers) {
        // A slot that wants nothing is still listed, with an empty itemsWanted, so positions here
        // match the engine's customers.
        rt::Json slot = rt::Json::object();
        slot.set("name", c->name());
        slot.set("itemsWanted", names(c->itemsWanted));
        slot.set("money", c->money);
        slots.push(std::move(slot));
    }
    j.set("slots", std::move(slots));
    j.set("zoom", zoomState(*e));
    return j;
}

}  // namespace

// The handlers capture nothing and look the screen up each time they run, so they stay valid when
// a level ends and another replaces it.
void installHOHarness(rt::harness::Harness& harness) {
    using rt::harness::Command;
    using rt::harness::Harness;
    using rt::harness::HarnessError;
    harness.setStateSection("HiddenObjectScreen", screenState);
    harness.registerCommand("ho-start", [](Harness&, const Command& c) {
        if (c.args.empty() || c.args.size() > 2)
            throw HarnessError("ho-start: needs a mode code and an optional scene");
        int scene = 0;
        if (c.args.size() == 2) {
            try {
                scene = std::stoi(c.args[1]);
            } catch (const std::exception&) {
                // Covers both text that is not a number and a number too large for an int, since
                // stoi throws for each.
                throw HarnessError("ho-start: not a scene number: " + c.args[1]);
            }
            // Kept outside the try block so that this message is not replaced by the one above.
            if (scene < 0 || scene >= TGlobalClass::totalScenes) throw HarnessError("ho-start: no scene " + c.args[1]);
        }
        Game* game = Global::find() ? Global::find()->_game : nullptr;
        HiddenObjectScreen* screen = &Screens::getInstance().get<HiddenObjectScreen>();
        if (!game || !screen) throw HarnessError("ho-start: the game is not running");
        // As the scene window's Play: from story level 2 the level costs energy.
        TGlobalClass::State& g = TGlobalClass::state();
        TPlayerData::State& p = TPlayerData::state();
        // Comes first because both the test and the charge below read g.energyCost.
        TGlobalClass::setHOEnergyCost();
        // Levels below 2 play free. From 2 on, a player with 5 energy facing a cost of 10 gets the
        // error and loses nothing.
        if (p.currentLevelArcade >= 2) {
            if (p.energy < g.energyCost)
                throw HarnessError("ho-start: " + std::to_string(p.energy) + " energy, the level costs " +
                                   std::to_string(g.energyCost));
            // Charged only after the last check that can refuse the command, then saved before the
            // screen changes.
            p.energy -= g.energyCost;
            TPlayerData::saveVariable(&TPlayerData::State::energy);
        }
        HiddenObjectScreen::launch(HOPlay::story(c.args[0], scene));
    });
    // A play started as its menu starts one: `ho-play story CODE [SCENE]` (the scene window),
    // `ho-play extras MODE SEARCH` (a new run at normal difficulty), `ho-play quest MODE SEARCH
    // [NAME]` (a quest's game task).
    harness.registerCommand("ho-play", [](Harness&, const Command& c) {
        // Reads argument i as an integer between low and high, both included. A missing argument
        // makes at() throw and ends in the same error as bad text. The message counts from 1, so
        // index 2 is reported as argument 3.
        auto whole = [&c](std::size_t i, int low, int high) {
            int v = 0;
            try {
                std::size_t used = 0;
                v = std::stoi(c.args.at(i), &used);
                // stoi stops at the first character it cannot use: "3x" gives 3 with used = 1, and
                // the size of 2 exposes the leftover.
                if (used != c.args[i].size()) throw std::invalid_argument(c.args[i]);
            } catch (const std::exception&) {
                throw HarnessError("ho-play: argument " + std::to_string(i + 1) + " is not a whole number");
            }
            if (v < low || v > high) throw HarnessError("ho-play: " + c.args[i] + " is out of range");
            return v;
        };
        // With no arguments the kind is empty, matches no branch and ends in the usage error.
        const std::string kind = c.args.empty() ? std::string() : c.args[0];
        Game* game = Global::find() ? Global::find()->_game : nullptr;
        HiddenObjectScreen* screen = &Screens::getInstance().get<HiddenObjectScreen>();
        if (!game || !screen) throw HarnessError("ho-play: the game is not running");
        HOPlay play;
        if (kind == "story" && (c.args.size() == 2 || c.args.size() == 3)) {
            play.modeCode = c.args[1];
            play.scene = c.args.size() == 3 ? whole(2, 0, TGlobalClass::totalScenes - 1) : 0;
        } else if (kind == "extras" && c.args.size() == 3) {
            // Both numbers are checked before any player data is touched, so a refused command
            // leaves the stored run as it was.
            const int mode = whole(1, 0, 11), search = whole(2, 0, 200);
            TPlayerData::State& p = TPlayerData::state();
            // Only the entries of this mode are reset; runs in the other extras modes keep their
            // progress.
            TGlobalClass::countAt(p.gameDifficultyExtras, mode) = 102;
            TGlobalClass::countAt(p.currentLevelExtras, mode) = 0;
            TGlobalClass::countAt(p.scoreExtras, mode) = 0;
            TGlobalClass::countAt(p.selectedPackExtras, mode) = 0;
            play = HOPlay::extras(mode, search);
        } else if (kind == "quest" && (c.args.size() == 3 || c.args.size() == 4)) {
            // The factory takes just the name, so the two modes are filled in afterwards.
            play = HOPlay::quest(c.args.size() == 4 ? c.args[3] : std::string());
            play.gameMode = whole(1, 0, 200);
            play.searchMode = whole(2, 0, 200);
        } else {
            throw HarnessError("ho-play: story CODE [SCENE], extras MODE SEARCH or quest MODE SEARCH [NAME]");
        }
        // Shared by all three kinds. Unlike ho-start, no branch above checks or charges energy.
        HiddenObjectScreen::launch(play);
    });
    // What the hint buttons do with a hint, without their counts: 1 magnifier, 2 binoculars, 3 magnet.
    harness.registerCommand("ho-hint", [](Harness&, const Command& c) {
        // Comparing the text itself means the stoi below only ever sees one of three valid digits.
        if (c.args.size() != 1 || (c.args[0] != "1" && c.args[0] != "2" && c.args[0] != "3"))
            throw HarnessError("ho-hint: needs the hint type 1, 2 or 3");
        HiddenObjectScreen* screen = &Screens::getInstance().get<HiddenObjectScreen>();
        if (!screen || !screen->_HOClass) throw HarnessError("ho-hint: no hidden-object level is running");
        // A refusal becomes an error, so a script does not carry on as if the hint had been used.
        if (!screen->_HOClass->useHint(std::stoi(c.args[0]))) throw HarnessError("ho-hint: the hint was refused");
    });
    // Finds wanted items as a player does, by tapping the first slot's wanted item, a second apart:
    // a script need not know which items this play drew.
    harness.registerCommand("ho-find", [](Harness& h, const Command& c) {
        // With no argument, one item is found.
        int count = 1;
        if (!c.args.empty()) {
            try {
                std::size_t used = 0;
                count = std::stoi(c.args[0], &used);
                // Thrown inside the try on purpose: "5x", "0" and "101" all end in the same
                // message as text that is not a number.
                if (used != c.args[0].size() || count < 1 || count > 100) throw std::invalid_argument("count");
            } catch (const std::exception&) {
                throw HarnessError("ho-find: not a count of 1 to 100: " + c.args[0]);
            }
        }
        for (int i = 0; i < count; ++i) {
            // Looked up again on each round because a find can end the level. Asking for 5 items
            // when fewer can be found therefore stops with an error, after the earlier finds have
            // taken effect.
            HiddenObjectScreen* screen = &Screens::getInstance().get<HiddenObjectScreen>();
            HOClass* e = screen ? screen->_HOClass.get() : nullptr;
            if (!e) throw HarnessError("ho-find: no hidden-object level is running");
            std::string wanted;
            // Takes the front item of the first slot that has one, skipping slots that are empty.
            // The name is copied because the slot's list changes once the item is found.
            for (const auto& slot : e->customers)
                if (!slot->itemsWanted.empty()) {
                    wanted = slot->itemsWanted.front();
                    break;
                }
            if (wanted.empty()) throw HarnessError("ho-find: no item is wanted");
            // Built as a full command and run through the harness, so the find goes through tap
            // handling and does not call the engine directly.
            Command tap;
            tap.line = c.line;
            tap.name = "tap-name";
            tap.args = {wanted};
            tap.rest = wanted;
            h.execute(tap);
            // The slot moves on once the item has flown to it.
            h.runUntil(
                [wanted] {
                    // The engine is fetched anew on each check, since the level may end during the
                    // wait; a vanished level counts as found. Otherwise the wait lasts while any
                    // slot still has this name at its front.
                    HOClass* now = Screens::getInstance().get<HiddenObjectScreen>()._HOClass.get();
                    if (!now) return true;
                    for (const auto& slot : now->customers)
                        if (!slot->itemsWanted.empty() && slot->itemsWanted.front() == wanted) return false;
                    return true;
                },
                5, "ho-find: " + wanted + " was found");
        }
    });
}

}  // namespace game
