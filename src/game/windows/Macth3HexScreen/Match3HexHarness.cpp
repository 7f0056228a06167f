/*
 * Lets a harness script watch and play the honey game. One function reads the screen, its
 * managers, its board and the last result into a JSON state section; three commands start a game,
 * lay its board and drag a chain. Laying and dragging need a running game, so hex-start or an
 * ordinary launch must come first. The drag goes through the harness's own pointer commands
 * instead of calling the board.
 */
#include "game/windows/Macth3HexScreen/Match3HexHarness.h"

#include "game/TGlobalClass.h"
#include "game/base/Game.h"
#include "game/base/Global.h"
#include "game/base/Screens.h"
#include "game/managers/ScoreManager.h"
#include "game/managers/TimerManager.h"
#include "game/match3hex/HexGeometry.h"
#include "game/screens/Match3HexScreen.h"
#include "game/windows/Macth3HexScreen/WLevelComplete.h"
#include "runtime/harness/Harness.h"

#include <string>

namespace game {
namespace {

using match3hex::HexGeometry;
using rt::harness::Command;
using rt::harness::Harness;
using rt::harness::HarnessError;

// Reads argument i as an int and turns each failure into one HarnessError: at() throws when the
// argument is missing, stoi when it is no number or does not fit an int. The message counts from
// 1, so index 0 is reported as argument 1.
int whole(const Command& c, std::size_t i) {
    try {
        std::size_t used = 0;
        const int v = std::stoi(c.args.at(i), &used);
        // stoi stops at the first character it cannot use: "3x" would give 3 with one of two
        // characters used, so the lengths are compared.
        if (used != c.args[i].size()) throw std::invalid_argument(c.args[i]);
        return v;
    } catch (const std::exception&) {
        throw HarnessError(c.name + ": argument " + std::to_string(i + 1) + " is not a whole number");
    }
}

// Callers may use m3HexGame of the returned screen without a null test, because a null one has
// already thrown here.
Match3HexScreen& playing(const std::string& command) {
    Match3HexScreen& s = Screens::getInstance().get<Match3HexScreen>();
    if (!s.ready || !s.m3HexGame) throw HarnessError(command + ": no honey game is running");
    return s;
}

// Works without a running game too: the score shown, the timer values and the board's keys are
// left out while their objects are null, so a script must not expect them in each snapshot.
rt::Json state() {
    rt::Json j = rt::Json::object();
    Match3HexScreen& s = Screens::getInstance().get<Match3HexScreen>();
    j.set("ready", s.ready);
    j.set("level", s.rules.level);
    j.set("goal", s.goal());
    j.set("count", s.targetCount());
    j.set("score", s.rules.coins());
    if (s.scoreManager) j.set("scoreShown", s.scoreManager->scoreDisplay());
    if (s.timerManager) {
        j.set("timeLeft", s.timerManager->timer().timeLeft);
        j.set("timerDisabled", s.timerManager->timer().disabled);
    }
    j.set("paused", s.paused);
    j.set("levelComplete", s.levelComplete());
    j.set("rescued", s.rescued());
    if (s.m3HexGame) {
        const match3hex::HexBoard& b = s.m3HexGame->board();
        rt::Json rows = rt::Json::array();
        for (const std::string& r : b.layout()) rows.push(r);
        j.set("rows", std::move(rows));
        rt::Json chain = rt::Json::array();
        for (const auto& c : b.chain()) chain.push(std::to_string(c.c) + "," + std::to_string(c.r));
        j.set("chain", std::move(chain));
        j.set("isShuffling", b.isShuffling);
        j.set("overlays", b.totalFrozenTile);
        j.set("settled", b.settled());
    }
    namespace W = windows::Macth3HexScreen;
    // These values come from the result window's static fields, so they outlast the window and
    // keep the previous game's result until the next one is shown.
    rt::Json result = rt::Json::object();
    result.set("title", W::WLevelComplete::lastTitle);
    result.set("honeyCollected", W::WLevelComplete::lastHoneyCollected);
    result.set("goal", W::WLevelComplete::lastGoal);
    result.set("coinsEarned", W::WLevelComplete::lastCoins);
    result.set("bonusCoins", W::WLevelComplete::lastBonus);
    j.set("result", std::move(result));
    return j;
}

}  // namespace

void installMatch3HexHarness(Harness& harness) {
    harness.setStateSection("Match3HexScreen", state);
    harness.describeCommand("hex-start", "hex-start",
                            "starts a honey game through its launcher, as the throne room does");
    harness.describeCommand("hex-lay", "hex-lay ROW0 ... ROW7",
                            "lays the honey board: 8 words of 10, a digit the kind (0 honey, 1-6 flowers), a letter "
                            "a-g that kind under a wooden overlay; a bad row fails naming it, the board unchanged");
    harness.describeCommand("hex-chain", "hex-chain X1 Y1 X2 Y2 ...",
                            "drags over honey cells (column X, row Y): begun on the first centre, moved through each, "
                            "ended on the last");
    harness.registerCommand("hex-start", [](Harness&, const Command& c) {
        if (!c.args.empty()) throw HarnessError("hex-start: takes no arguments");
        if (!Global::find() || !Global::find()->_game) throw HarnessError("hex-start: the game is not running");
        // As the throne room's honey button starts it.
        Match3HexScreen::launch(PuzzlePlay{});
    });
    harness.registerCommand("hex-lay", [](Harness&, const Command& c) {
        Match3HexScreen& s = playing("hex-lay");
        // lay() reports failure as text, and an empty string means the board was laid.
        const std::string error = s.m3HexGame->board().lay(c.args);
        if (!error.empty()) throw HarnessError("hex-lay: " + error);
    });
    harness.registerCommand("hex-chain", [](Harness& h, const Command& c) {
        if (c.args.size() < 2 || c.args.size() % 2 != 0) throw HarnessError("hex-chain: needs X Y pairs");
        // Called only for its check; the returned screen is not needed.
        playing("hex-chain");
        // All pairs are checked and converted before the first pointer event, so a bad cell cannot
        // leave a drag half done.
        std::vector<std::pair<float, float>> points;
        for (std::size_t i = 0; i < c.args.size(); i += 2) {
            const int x = whole(c, i), y = whole(c, i + 1);
            if (!HexGeometry::onGrid(x, y)) throw HarnessError("hex-chain: no cell " + c.args[i] + " " + c.args[i + 1]);
            // centre() is relative to the grid, and adding the origin gives the position sent to
            // the pointer commands.
            const HexGeometry::Point p = HexGeometry::centre(x, y);
            points.emplace_back(static_cast<float>(p.x) + HexGeometry::ORIGIN_X,
                                static_cast<float>(p.y) + HexGeometry::ORIGIN_Y);
        }
        // Runs a pointer command as if the script had written it, keeping the line of hex-chain in
        // the script.
        auto step = [&h, &c](const char* name, float x, float y) {
            Command t{c.line, name, {std::to_string(x), std::to_string(y)}, {}};
            h.execute(t);
        };
        step("down", points.front().first, points.front().second);
        // Starts at 1 because the first point is already pressed. A single pair therefore gives a
        // down and an up on the same centre with no move between.
        for (std::size_t i = 1; i < points.size(); ++i) step("move", points[i].first, points[i].second);
        step("up", points.back().first, points.back().second);
    });
}

}  // namespace game
