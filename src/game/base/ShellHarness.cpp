/*
 * Lets a script observe the shell and wait for it. The two waiting commands share runUntil(),
 * which steps the app frame by frame until shellReady() holds, and the state sections report the
 * same screen and gates as JSON. Screen and Game are looked up afresh on each use, since a step
 * can swap the current screen. A wait or check that fails throws HarnessError.
 */
#include "game/base/ShellHarness.h"

#include "runtime/core/Numbers.h"

#include "game/base/Game.h"
#include "game/base/Global.h"
#include "game/base/ScreenBase.h"
#include "game/base/Screens.h"
#include "game/base/cImage.h"
#include "game/base/gameEngine.h"
#include "runtime/app/App.h"
#include "runtime/assets/AssetStore.h"
#include "runtime/harness/Harness.h"

#include <cstdlib>
#include <functional>
#include <string>

namespace game {
namespace {

constexpr double kDefaultSeconds = 60;

ScreenBase* current() { return gameEngine::getInstance()._currentScreen; }

double seconds(const rt::harness::Command& c, std::size_t index) {
    // index is the place of the optional argument: "until-screen X" has one argument, so index 1
    // finds none and gives 60.
    if (c.args.size() <= index) return kDefaultSeconds;
    // The reason shown for 0, which the second half of the test below turns down.
    std::string why = "not above 0";
    const auto s = rt::numbers::read(c.args[index], 0, rt::harness::kMaxSeconds, &why);
    if (!s || *s <= 0)
        throw rt::harness::HarnessError(c.name + ": not a number of seconds: \"" + c.args[index] + "\" (" + why + ")");
    return *s;
}

std::string describe() {
    ScreenBase* s = current();
    std::string text = s ? s->className() + (s->ready ? " (ready)" : " (not ready)") : std::string("no screen");
    if (auto* g = Global::find(); g && g->_game)
        text += ", transition " + std::string(Game::phaseName(g->_game->phase()));
    return text;
}

rt::Json screenJson() {
    rt::Json j = rt::Json::object();
    ScreenBase* s = current();
    // Without a screen, class and id stay in the object as null, so its shape does not change.
    j.set("class", s ? rt::Json(s->className()) : rt::Json());
    j.set("id", s ? rt::Json(toInt(s->id)) : rt::Json());
    j.set("ready", s ? s->ready : false);
    j.set("currentSceneID", toInt(Screens::currentSceneID));
    return j;
}

rt::Json transitionJson() {
    rt::Json j = rt::Json::object();
    auto* g = Global::find();
    // A missing Global and a Global without a Game look the same here: phase and gate positions
    // are null.
    Game* game = g ? g->_game : nullptr;
    j.set("phase", game ? rt::Json(Game::phaseName(game->phase())) : rt::Json());
    j.set("gateLeftX", game ? rt::Json(static_cast<double>(game->gateLeft->x())) : rt::Json());
    j.set("gateRightX", game ? rt::Json(static_cast<double>(game->gateRight->x())) : rt::Json());
    j.set("onFade", g ? g->_onFade() : false);
    return j;
}

// Steps frames until pred holds, waiting for loads between frames; fails after `seconds` of
// game time with what the shell is doing.
void runUntil(rt::harness::Harness& h, const std::function<bool()>& pred, double seconds, const std::string& what) {
    const double end = h.app().gameTime() + seconds;
    // The condition is tested before the deadline, so a state that already holds passes without a
    // step and one reached in the last frame still counts.
    while (!pred()) {
        if (h.app().gameTime() >= end)
            throw rt::harness::HarnessError(what + ": not reached after " + std::to_string(seconds) + " s (" +
                                            describe() + ")");
        if (h.app().quitRequested()) throw rt::harness::HarnessError(what + ": the game quit");
        h.app().step();
    }
}

}  // namespace

bool shellReady() {
    auto* g = Global::find();
    ScreenBase* s = current();
    if (!g || !g->_game || !s || s->id == ScreenId::LOADINGSCREEN_ID) return false;
    const Game& game = *g->_game;
    // An idle phase is not enough: ScreenTransition::open() ends the change when the opening
    // begins, so the gates are tested too, and the right one must stand at exactly its open value.
    return s->ready && game.phase() == Game::Phase::Idle && game.gatesOpen() &&
           game.gateRight->x() == Game::kGateRightOpen;
}

void installShellHarness(rt::harness::Harness& harness) {
    using rt::harness::Command;
    using rt::harness::Harness;
    using rt::harness::HarnessError;
    harness.setStateSection("screen", screenJson);
    harness.setStateSection("transition", transitionJson);
    harness.registerCommand(
        "until-ready", [](Harness& h, const Command& c) { runUntil(h, shellReady, seconds(c, 0), "until-ready"); });
    harness.registerCommand("until-screen", [](Harness& h, const Command& c) {
        if (c.args.empty()) throw HarnessError("until-screen: needs a screen class");
        const std::string cls = c.args[0];
        // shellReady() goes first because it rules out a null screen before className() is read.
        // The class is argument 0, so the seconds are argument 1.
        runUntil(
            h, [cls] { return shellReady() && current()->className() == cls; }, seconds(c, 1), "until-screen " + cls);
    });
    harness.registerCommand("expect-screen", [](Harness&, const Command& c) {
        if (c.args.empty()) throw HarnessError("expect-screen: needs a screen class");
        // Looks once, without stepping or asking for ready: a screen that is still loading passes
        // if its class matches.
        ScreenBase* s = current();
        if (!s || s->className() != c.args[0])
            throw HarnessError("expect-screen: the screen is " + describe() + ", expected " + c.args[0]);
    });
}

}  // namespace game
