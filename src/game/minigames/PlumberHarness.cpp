/*
 * Connects the harness to PlumberScreen, reading its state as JSON and driving it through
 * commands. The state callback tolerates a screen without a game, while rope-lay and rope-rotate
 * first pass through the board helper, which throws when no game is running or it is paused.
 * Refusals leave as a HarnessError that names the command.
 */
#include "game/minigames/PlumberHarness.h"

#include "game/base/Screens.h"
#include "game/managers/TimerManager.h"
#include "game/plumber/FireworksRules.h"
#include "game/plumber/RopeBoard.h"
#include "game/screens/PlumberScreen.h"
#include "runtime/harness/Harness.h"

#include <string>

namespace game {
namespace {

using plumber::RopeBoard;

PlumberScreen& screen() { return Screens::getInstance().get<PlumberScreen>(); }

rt::Json rowsJson(const std::vector<std::string>& rows) {
    rt::Json j = rt::Json::array();
    for (const std::string& r : rows) j.push(r);
    return j;
}

rt::Json screenState() {
    rt::Json j = rt::Json::object();
    PlumberScreen& s = screen();
    j.set("ready", s.ready);
    j.set("paused", s.paused);
    // plumberGame and rules are dereferenced below, so without either one the section ends after
    // ready and paused.
    if (!s.plumberGame || !s.rules) return j;
    const RopeBoard& b = *s.plumberGame;
    const plumber::FireworksRules& r = *s.rules;
    j.set("level", r.level);
    j.set("target", r.target);
    j.set("launched", b.rocketsLaunched);
    j.set("launchingRockets", b.rocketisLaunching);
    j.set("flying", r.flyingRocket);
    j.set("score", b.score);
    j.set("longestCombo", b.longestCombo);
    j.set("combo", b.combo);
    j.set("matched", b.matched);
    j.set("launching", b.launching);
    j.set("destroyCount", b.destroyCount);
    if (s.timerManager) {
        j.set("timeLeft", s.timerManager->timer().timeLeft);
        j.set("timerOff", s.timerManager->timer().disabled);
    }
    j.set("timedOut", r.timedOut);
    j.set("levelComplete", r.levelComplete);
    j.set("rescued", r.rescued);
    j.set("ended", s.endedAs);
    j.set("rows", rowsJson(b.layout()));
    j.set("colours", rowsJson(b.colours()));
    return j;
}

}  // namespace

void installPlumberHarness(rt::harness::Harness& harness) {
    using rt::harness::Command;
    using rt::harness::Harness;
    using rt::harness::HarnessError;
    harness.setStateSection("PlumberScreen", screenState);
    // Needs no running game, so it does not use the board helper.
    harness.registerCommand("rope-start", [](Harness&, const Command& c) {
        if (!c.args.empty()) throw HarnessError("rope-start: takes no arguments");
        PlumberScreen::launch(PuzzlePlay{});
    });
    // Captures nothing, so the commands can keep a copy of it after this function has returned.
    auto board = [](const char* command) -> PlumberScreen& {
        PlumberScreen& s = screen();
        if (!s.ready || !s.plumberGame) throw HarnessError(std::string(command) + ": no fireworks game is running");
        if (s.paused) throw HarnessError(std::string(command) + ": the game is paused");
        return s;
    };
    harness.registerCommand("rope-lay", [board](Harness&, const Command& c) {
        PlumberScreen& s = board("rope-lay");
        // layBoard() reports a problem as text, and an empty string means the words were accepted.
        const std::string err = s.layBoard(c.args);
        if (!err.empty()) throw HarnessError("rope-lay: " + err);
    });
    harness.registerCommand("rope-rotate", [board](Harness&, const Command& c) {
        PlumberScreen& s = board("rope-rotate");
        if (c.args.size() != 2) throw HarnessError("rope-rotate: X Y (column and row)");
        int col = 0, row = 0;
        try {
            // stoi throws for text that does not start with a number and for a value outside int;
            // both exceptions derive from std::exception.
            col = std::stoi(c.args[0]);
            row = std::stoi(c.args[1]);
        } catch (const std::exception&) {
            throw HarnessError("rope-rotate: X and Y are whole numbers");
        }
        // The arguments come as column then row, but a cell is written row first: the words 2 1
        // mean {1, 2}.
        if (!RopeBoard::onBoard({row, col})) throw HarnessError("rope-rotate: no cell at column X, row Y");
        // The tap goes in as stage coordinates with cells 64 apart, so column 2, row 1 becomes
        // BOARD_X + 128, BOARD_Y + 64, and tapStage() can still refuse it.
        if (!s.plumberGame->tapStage(RopeBoard::BOARD_X + 64.0f * static_cast<float>(col),
                                     RopeBoard::BOARD_Y + 64.0f * static_cast<float>(row)))
            throw HarnessError("rope-rotate: the tap was refused (" + RopeBoard::keyOf({row, col}) + ")");
    });
}

}  // namespace game
