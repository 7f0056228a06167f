// The heaviest honey frame (the whole board falling in after a clear, a long chain held with
// its arrows, overlays and the clear bursts playing) against the same quads through a plain
// GL loop with the fewest draw calls.
#include "BenchGl.h"
#include "BenchPair.h"
#include "BootedGame.h"
#include "PlainGl.h"

#include "game/base/Game.h"
#include "game/screens/MainMenuScreen.h"
#include "game/screens/Match3HexScreen.h"
#include "runtime/display/Container.h"

#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

namespace {

using bench::BootedGame;
using bench::RecordingPainter;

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

// Goal: at most 1.2 of the plain loop. Counters as the hidden-object frame's.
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
    RecordingPainter rec;
    game->display->stage().renderFrame(rec);
    std::vector<bench::PlainGl::Run> runs;
    for (const auto& q : rec.quads) {
        const rt::BlendMode blend = q.blend == rt::BlendMode::Auto ? rt::BlendMode::Normal : q.blend;
        if (runs.empty() || runs.back().texture != q.texture || runs.back().blend != blend)
            runs.push_back({q.texture, blend, {}});
        runs.back().vertices.insert(runs.back().vertices.end(), q.v.begin(), q.v.end());
    }
    bench::PlainGl plain;
    if (!plain.ok()) {
        state.SkipWithError("the plain GL program did not build");
        return;
    }
    plain.setRuns(runs);
    const rt::Viewport vp = game->app->viewport();
    const std::uint32_t clear = game->display->stage().color();
    bench::Pair pair("game", "floor");
    pair.run(
        state, [&] { game->frame(); }, [&] { plain.frameRuns(clear, vp.windowWidth, vp.windowHeight); });
    state.counters["quads"] = static_cast<double>(rec.quads.size());
    state.counters["draw_calls"] = game->renderer->painter().drawCalls();
    state.counters["plain_draw_calls"] = static_cast<double>(plain.runCount() + 1);
    game->script("up 381 349\n");
    backToTitle(*game);
}
BENCHMARK(BM_HeaviestHoneyFrameVsPlainGl)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace
