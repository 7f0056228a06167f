#pragma once

// The game's frame against plain GL replaying what that frame really draws, both ways the
// floor can draw it: the old way (into a stage framebuffer, then that over the window) and
// straight into the window. Before timing, each side's picture is read back from the window
// and compared: a floor that draws another picture fails the benchmark.

#include "BenchPair.h"
#include "BootedGame.h"
#include "FrameRecording.h"
#include "PlainGl.h"

#include "runtime/render/Bitmap.h"

#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <chrono>
#include <functional>
#include <string>

namespace bench {

// Records what the game's stage draws in a frame as the timed ones (or `draw` when given: a
// part of it). A game frame goes first: strokes queued on render textures are drawn once, by
// the game into the textures both sides then show, and are no part of the frames timed.
inline FrameRecording record(BootedGame& game, const std::function<void(rt::Painter&)>& draw = {}) {
    game.makeCurrent();
    game.frame();
    FrameRecording rec;
    if (draw)
        draw(rec);
    else
        game.display->stage().renderFrame(rec);
    return rec;
}

// Times the game's frame against the floor of `rec`. Counters: milliseconds and main-thread
// CPU of each, `ratio` (the game against the old-way floor), `straight_ratio` (against the
// floor drawing straight, the way the game does), the pictures' differing pixels, quads,
// draw calls. False (and the benchmark failed) when the floor cannot draw it or draws
// another picture.
inline bool gameAgainstFloor(benchmark::State& state, BootedGame& game, const FrameRecording& rec) {
    game.makeCurrent();
    PlainGl plain;
    if (!plain.ok()) {
        state.SkipWithError("the plain GL program did not build");
        return false;
    }
    if (const std::string cannot = plain.setRecording(rec); !cannot.empty()) {
        state.SkipWithError(("the floor cannot draw " + cannot).c_str());
        return false;
    }
    const rt::Viewport vp = game.app->viewport();
    const int w = vp.windowWidth, h = vp.windowHeight;
    const std::uint32_t clear = game.display->stage().color();
    game.frame();
    const auto shown = windowRgb(w, h);
    plain.replay(clear, w, h, false);
    const long oldWay = differingPixels(shown, windowRgb(w, h));
    plain.replay(clear, w, h, true);
    const auto straightPicture = windowRgb(w, h);
    const long straight = differingPixels(shown, straightPicture);
    if (std::getenv("BENCH_DUMP")) {
        auto save = [w, h](const std::vector<std::uint8_t>& px, const char* f) {
            rt::Bitmap b;
            b.width = w;
            b.height = h;
            b.rgba = px;
            for (std::size_t i = 3; i < b.rgba.size(); i += 4) b.rgba[i] = 255;
            (void)b.savePng(f);
        };
        save(shown, "/tmp/bench_game.png");
        save(straightPicture, "/tmp/bench_floor.png");
    }
    state.counters["differing_pixels"] = static_cast<double>(oldWay);
    state.counters["straight_differing_pixels"] = static_cast<double>(straight);
    if (oldWay != 0 || straight != 0) {
        state.SkipWithError(
            ("the floor draws another picture: " + std::to_string(std::max(oldWay, straight)) + " pixels differ")
                .c_str());
        return false;
    }
    double wall[3] = {0, 0, 0}, cpu[3] = {0, 0, 0};
    const std::function<void()> sides[3] = {[&] { game.frame(); }, [&] { plain.replay(clear, w, h, false); },
                                            [&] { plain.replay(clear, w, h, true); }};
    for (auto _ : state) {
        for (int i = 0; i < 3; ++i) {
            const auto t0 = std::chrono::steady_clock::now();
            const double c0 = threadCpuSeconds();
            sides[i]();
            glFinish();
            cpu[i] += threadCpuSeconds() - c0;
            wall[i] += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        }
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["game_ms"] = wall[0] / n * 1000;
    state.counters["floor_ms"] = wall[1] / n * 1000;
    state.counters["straight_floor_ms"] = wall[2] / n * 1000;
    state.counters["game_cpu_ms"] = cpu[0] / n * 1000;
    state.counters["floor_cpu_ms"] = cpu[1] / n * 1000;
    state.counters["ratio"] = wall[1] > 0 ? wall[0] / wall[1] : 0;
    state.counters["straight_ratio"] = wall[2] > 0 ? wall[0] / wall[2] : 0;
    state.counters["cpu_ratio"] = cpu[1] > 0 ? cpu[0] / cpu[1] : 0;
    state.counters["quads"] = static_cast<double>(rec.quads);
    state.counters["draw_calls"] = game.renderer->painter().drawCalls();
    state.counters["plain_draw_calls"] = static_cast<double>(plain.drawOps());
    return true;
}

}  // namespace bench
