// The heaviest honey frame (the whole board falling in after a clear, a long chain held with
// its arrows, overlays and the clear bursts playing) against plain GL replaying what
// the frame draws, with the fewest draw calls.
#include "FloorPair.h"

#include "game/base/Game.h"
#include "game/screens/MainMenuScreen.h"
#include "game/screens/Match3HexScreen.h"
#include "runtime/display/Container.h"

#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

namespace {

using bench::BootedGame;

constexpr const char* kHoneyPlay =
    "until-ready 60\n"
    "expect-screen MainMenuScreen\n"
    "hex-start\n"
    "until-screen Match3HexScreen 30\n"
    "wait 4\n"
    "hex-lay a000000000 0b00000000 00c0000000 000d000000 0000e00000 0000000000 0000000000 0000000000\n"
    // A clear of a whole column pair, then a long chain held while the refill falls in.
    "hex-chain 9 0 9 1 9 2 9 3 9 4 9 5 9 6 9 7 8 7 8 6 8 5 8 4 8 3 8 2 8 1 8 0\n"
    "frames 20\n"
    "down 381 79\n"
    "move 381 146\n"
    "move 381 214\n"
    "move 381 281\n"
    "move 381 349\n";

void backToTitle(BootedGame& game) {
    if (auto* g = game::Global::find(); g && g->_game)
        g->_game->fadeToScreen(&game::Screens::getInstance().get<game::MainMenuScreen>());
    game.script("until-screen MainMenuScreen 30\nuntil-ready 60\n");
}

// Goals and counters as the hidden-object frame's.
void BM_HeaviestHoneyFrameVsPlainGl(benchmark::State& state) {
    BootedGame* game = bench::booted();
    if (!game) {
        state.SkipWithError("the game did not start");
        return;
    }
    if (!game->script(kHoneyPlay) || !game::Screens::getInstance().get<game::Match3HexScreen>().m3HexGame) {
        state.SkipWithError("the honey game did not start");
        backToTitle(*game);
        return;
    }
    bench::gameAgainstFloor(state, *game, bench::record(*game));
    game->script("up 381 349\n");
    backToTitle(*game);
}
BENCHMARK(BM_HeaviestHoneyFrameVsPlainGl)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace
