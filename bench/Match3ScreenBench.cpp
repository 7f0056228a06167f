// The heaviest match-3 frame (a bomb set off beside dynamite and a rocket on a board of runs,
// the clears and the refill falling in) against plain GL replaying what the frame draws.
#include "FloorPair.h"

#include "game/base/Game.h"
#include "game/screens/MainMenuScreen.h"
#include "game/screens/Match3Screen.h"

#include <benchmark/benchmark.h>

namespace {

using bench::BootedGame;

constexpr const char* kMatch3Play =
    "until-ready 60\n"
    "expect-screen MainMenuScreen\n"
    "m3-start clean\n"
    "frames 300\n"
    "tap 512 300\n"
    "until-screen Match3Screen 30\n"
    "wait 3\n";
// After the first game's tutorial, when it shows, is skipped.
constexpr const char* kMatch3Turn =
    "m3-lay 12345123 23451234 34BTR345 45123451 51234512 12345123 23451234 34512345\n"
    "m3-swap 2 2 2 3\n"
    "frames 14\n";

void backToTitle(BootedGame& game) {
    if (auto* g = game::Global::find(); g && g->_game)
        g->_game->fadeToScreen(&game::Screens::getInstance().get<game::MainMenuScreen>());
    game.script("until-screen MainMenuScreen 30\nuntil-ready 60\n");
}

// Goals and counters as the hidden-object frame's.
void BM_HeaviestMatch3FrameVsPlainGl(benchmark::State& state) {
    BootedGame* game = bench::booted();
    if (!game) {
        state.SkipWithError("the game did not start");
        return;
    }
    const bool started = game->script(kMatch3Play);
    if (started) (void)game->script("tap-text Skip\nwait 1\n");  // no tutorial: nothing to skip
    if (!started || !game->script(kMatch3Turn) || !game::Screens::getInstance().get<game::Match3Screen>().m3Game) {
        state.SkipWithError("the match-3 game did not start");
        backToTitle(*game);
        return;
    }
    bench::gameAgainstFloor(state, *game, bench::record(*game));
    backToTitle(*game);
}
BENCHMARK(BM_HeaviestMatch3FrameVsPlainGl)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace
