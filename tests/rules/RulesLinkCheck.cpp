// Linked against every object of game_rules and nothing above rt_base: it builds only while
// the rules need no display and no screen. It runs a few rules as a smoke check.
#include "game/TGlobalClass.h"
#include "game/TPlayerData.h"
#include "game/base/LayoutFile.h"
#include "game/hiddenobject/HOPlayRules.h"
#include "game/match3/Match3Game.h"
#include "runtime/core/KeyCode.h"
#include "runtime/core/Random.h"

#include <cstdio>
#include <string_view>

int main() {
    game::TGlobalClass::setGameMode("C");
    const int items = game::TGlobalClass::getMaxItems();
    const int seconds = game::TGlobalClass::getTimeLeft(items);
    game::TPlayerData::reset();
    game::TPlayerData::saveVariable(&game::TPlayerData::State::totalCoins);
    const auto layout = game::LayoutFile::parse(std::string_view("<xml/>"));
    // A match-3 swap played to its settle: a run of three made by the first move found.
    rt::Random random(9);
    game::match3::Match3Game board(game::match3::Match3Game::CLEAR_MODE, {1, 2, 3, 4, 5}, 103,
                                   [&random](int a, int b) { return random.range(a, b); });
    board.play().totalMoveLeft = 5;
    bool swapped = false;
    board.checkPossibleMoves(true);
    for (int r = 0; r < 8 && !swapped; ++r)
        for (int c = 0; c < 8 && !swapped; ++c)
            for (int dir = 0; dir < 4 && !swapped; ++dir)
                if (!board.tileAt(r, c)->possibleMatches[static_cast<std::size_t>(dir)].empty()) {
                    static constexpr int kStep[4][2] = {{-1, 0}, {0, -1}, {0, 1}, {1, 0}};
                    swapped = board.swapCells(r, c, r + kStep[dir][0], c + kStep[dir][1]);
                }
    bool settled = false;
    for (int frame = 0; frame < 60 * 30 && !settled; ++frame) {
        board.advance(1.0 / 60);
        for (const auto& e : board.takeEvents()) settled = settled || e.type == game::match3::Match3Event::Type::Settle;
    }
    if (!swapped || !settled || board.play().totalMoveLeft != 4 || board.play().tilesMatched < 3) {
        std::fprintf(stderr, "rules_link_check: the match-3 swap did not settle\n");
        return 1;
    }
    const auto pause = game::HOPlayRules::keyAction(rt::Key::Escape, game::HOPlayRules::Profile::Normal);
    if (items <= 0 || seconds <= 0 || !layout.empty() || pause != game::HOPlayRules::KeyAction::Pause) {
        std::fprintf(stderr, "rules_link_check: unexpected rule results\n");
        return 1;
    }
    return 0;
}
