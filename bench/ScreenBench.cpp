// A frame of the loading screen and of the main menu, the game booted in-process on the
// default content, against the same quads drawn through SDL_Renderer into a 1024 by 600
// target shown over the window (nearest: it is 1:1); the main menu against plain GL replaying
// what it draws; and a frame of the fade-out (both gates shut) against drawing the gates alone.
#include "FloorPair.h"

#include "game/base/Game.h"
#include "game/base/cImage.h"
#include "game/screens/MainMenuScreen.h"
#include "runtime/display/Container.h"

#include <SDL.h>
#include <benchmark/benchmark.h>
#include <epoxy/gl.h>
#include <map>
#include <memory>

namespace {

using bench::booted;
using bench::BootedGame;
using bench::FrameRecording;

// The same quads through SDL_Renderer on a window of its own (its own GL context).
struct SdlSide {
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    SDL_Texture* target = nullptr;
    std::map<const rt::Texture*, SDL_Texture*> textures;
    struct Run {
        SDL_Texture* texture;
        SDL_BlendMode blend;
        std::vector<SDL_Vertex> vertices;
        std::vector<int> indices;
    };
    std::vector<Run> runs;
    SDL_Color clear{0, 0, 0, 255};
    SDL_Window* gameWindow = SDL_GL_GetCurrentWindow();
    SDL_GLContext gameContext = SDL_GL_GetCurrentContext();

    ~SdlSide() {
        for (auto& [t, s] : textures) SDL_DestroyTexture(s);
        if (target) SDL_DestroyTexture(target);
        if (renderer) SDL_DestroyRenderer(renderer);
        if (window) SDL_DestroyWindow(window);
        SDL_GL_MakeCurrent(gameWindow, gameContext);  // the game's context stays the current one
    }

    // Reads the recorded frame's pictures back from the game's context (current now).
    // Empty when it can draw the recording, else what it cannot.
    std::string build(const FrameRecording& rec, std::uint32_t stageRgb) {
        std::map<const rt::Texture*, std::vector<std::uint8_t>> pixels;
        for (const auto& q : rec.ops) {
            if (q.kind != FrameRecording::Kind::Quads) return "clips, targets, masks or filters";
            if (q.blend != rt::BlendMode::Normal && q.blend != rt::BlendMode::None && q.blend != rt::BlendMode::Layer)
                return "a blend mode other than normal";
            if (!q.texture || pixels.count(q.texture)) continue;
            auto& px = pixels[q.texture];
            px.resize(static_cast<std::size_t>(q.texture->pixelWidth()) * q.texture->pixelHeight() * 4);
            glBindTexture(GL_TEXTURE_2D, q.texture->glName());
            glPixelStorei(GL_PACK_ALIGNMENT, 1);
            glGetTexImage(GL_TEXTURE_2D, 0, GL_RGBA, GL_UNSIGNED_BYTE, px.data());
        }
        SDL_SetHint(SDL_HINT_RENDER_DRIVER, "opengl");
        SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "nearest");
        window = SDL_CreateWindow("sdl side", 0, 0, 1024, 600, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
        if (window) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE);
        if (!renderer) {
            SDL_GL_MakeCurrent(gameWindow, gameContext);
            return "anything: SDL_Renderer did not start";
        }
        target = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET, 1024, 600);
        const SDL_BlendMode premultiplied = SDL_ComposeCustomBlendMode(
            SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD, SDL_BLENDFACTOR_ONE,
            SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD);
        const std::uint8_t white[4] = {255, 255, 255, 255};
        auto make = [&](int w, int h, const std::uint8_t* px) {
            SDL_Texture* t = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, w, h);
            SDL_UpdateTexture(t, nullptr, px, w * 4);
            return t;
        };
        textures[nullptr] = make(1, 1, white);
        for (auto& [t, px] : pixels) textures[t] = make(t->pixelWidth(), t->pixelHeight(), px.data());
        for (const auto& q : rec.ops) {
            SDL_Texture* t = textures[q.texture];
            const SDL_BlendMode blend = q.blend == rt::BlendMode::None ? SDL_BLENDMODE_NONE : premultiplied;
            if (runs.empty() || runs.back().texture != t || runs.back().blend != blend)
                runs.push_back({t, blend, {}, {}});
            Run& r = runs.back();
            for (std::size_t i = 0; i < q.vertices.size(); i += 4) {
                const int base = static_cast<int>(r.vertices.size());
                for (std::size_t k = i; k < i + 4; ++k) {
                    const rt::Vertex& v = q.vertices[k];
                    const unsigned a = v.rgba & 0xFF;
                    auto pm = [&](int shift) {
                        return static_cast<Uint8>((((v.rgba >> shift) & 0xFF) * a + 127) / 255);
                    };
                    r.vertices.push_back({{v.x, v.y}, {pm(24), pm(16), pm(8), static_cast<Uint8>(a)}, {v.u, v.v}});
                }
                for (int k : {0, 1, 2, 0, 2, 3}) r.indices.push_back(base + k);
            }
        }
        clear = {static_cast<Uint8>(stageRgb >> 16), static_cast<Uint8>(stageRgb >> 8), static_cast<Uint8>(stageRgb),
                 255};
        SDL_GL_MakeCurrent(gameWindow, gameContext);
        return {};
    }

    void frame() {
        SDL_SetRenderTarget(renderer, target);
        SDL_SetRenderDrawColor(renderer, clear.r, clear.g, clear.b, 255);
        SDL_RenderClear(renderer);
        for (const auto& r : runs) {
            SDL_SetTextureBlendMode(r.texture, r.blend);
            SDL_RenderGeometry(renderer, r.texture, r.vertices.data(), static_cast<int>(r.vertices.size()),
                               r.indices.data(), static_cast<int>(r.indices.size()));
        }
        SDL_SetRenderTarget(renderer, nullptr);
        SDL_RenderCopy(renderer, target, nullptr, nullptr);
        SDL_RenderFlush(renderer);
    }

    // What its window shows, in the rows and channels bench::windowRgb gives.
    std::vector<std::uint8_t> picture() {
        std::vector<std::uint8_t> rows(1024 * 600 * 4), px(rows.size());
        SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_RGBA32, rows.data(), 1024 * 4);
        for (int y = 0; y < 600; ++y)
            std::copy_n(rows.data() + static_cast<std::size_t>(599 - y) * 1024 * 4, 1024 * 4,
                        px.data() + static_cast<std::size_t>(y) * 1024 * 4);
        for (std::size_t i = 3; i < px.size(); i += 4) px[i] = 0;
        return px;
    }
};

void screenFrame(benchmark::State& state, const std::string& script) {
    BootedGame* game = booted();
    if (!game) {
        state.SkipWithError("the game did not start");
        return;
    }
    if (!game->script(script)) {
        state.SkipWithError("the script did not reach the screen");
        return;
    }
    const FrameRecording rec = bench::record(*game);
    SdlSide sdl;
    if (const std::string cannot = sdl.build(rec, game->display->stage().color()); !cannot.empty()) {
        state.SkipWithError(("SDL_Renderer cannot draw " + cannot).c_str());
        return;
    }
    SDL_Window* gameWindow = SDL_GL_GetCurrentWindow();
    SDL_GLContext gameContext = SDL_GL_GetCurrentContext();
    game->frame();
    const auto shown = bench::windowRgb(1024, 600);
    sdl.frame();
    const auto sdlPicture = sdl.picture();
    const long differing = bench::differingPixels(shown, sdlPicture);
    if (std::getenv("BENCH_DUMP")) {
        rt::Bitmap b;
        b.width = 1024;
        b.height = 600;
        b.rgba = sdlPicture;
        for (std::size_t i = 3; i < b.rgba.size(); i += 4) b.rgba[i] = 255;
        (void)b.savePng("/tmp/bench_sdl.png");
        b.rgba = shown;
        for (std::size_t i = 3; i < b.rgba.size(); i += 4) b.rgba[i] = 255;
        (void)b.savePng("/tmp/bench_game.png");
    }
    SDL_GL_MakeCurrent(gameWindow, gameContext);
    state.counters["differing_pixels"] = static_cast<double>(differing);
    if (differing != 0) {
        state.SkipWithError(
            ("SDL_Renderer draws another picture: " + std::to_string(differing) + " pixels differ").c_str());
        return;
    }
    bench::Pair pair("game", "sdl");
    pair.run(
        state,
        [&] {
            SDL_GL_MakeCurrent(gameWindow, gameContext);
            game->frame();
        },
        [&] { sdl.frame(); });
    SDL_GL_MakeCurrent(gameWindow, gameContext);
    state.counters["quads"] = static_cast<double>(rec.quads);
    state.counters["draw_calls"] = game->renderer->painter().drawCalls();
    state.counters["clears"] = game->renderer->painter().clears();
}

// Goal: the main menu within 1.2 of SDL_Renderer.
void BM_LoadingScreenFrameVsSdlRenderer(benchmark::State& state) { screenFrame(state, "frames 2\n"); }
void BM_MainMenuFrameVsSdlRenderer(benchmark::State& state) {
    screenFrame(state, "until-ready 60\nexpect-screen MainMenuScreen\n");
}
BENCHMARK(BM_LoadingScreenFrameVsSdlRenderer)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_MainMenuFrameVsSdlRenderer)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// Goals: under 0.9 of the floor drawing the old way (ratio), at most 1.2 of the floor drawing
// straight (straight_ratio). Counters: those of bench::gameAgainstFloor.
void BM_MainMenuFrameVsPlainGl(benchmark::State& state) {
    BootedGame* game = booted();
    if (!game) {
        state.SkipWithError("the game did not start");
        return;
    }
    if (!game->script("until-ready 60\nexpect-screen MainMenuScreen\n")) {
        state.SkipWithError("the script did not reach the main menu");
        return;
    }
    bench::gameAgainstFloor(state, *game, bench::record(*game));
}
BENCHMARK(BM_MainMenuFrameVsPlainGl)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// A frame of the fade-out from the main menu with both gates shut (the screen under them
// still on the stage) against plain GL drawing what shows: the gates and the loading line
// fading in over them. Goal: straight_ratio at most 1.1. Counters: those of
// bench::gameAgainstFloor, and the quads of the gates' layer alone.
void BM_FadeOutFrameVsWhatShows(benchmark::State& state) {
    BootedGame* game = booted();
    if (!game) {
        state.SkipWithError("the game did not start");
        return;
    }
    game::Global& g = game::Global::getInstance();
    if (!game->script("until-ready 60\nexpect-screen MainMenuScreen\n") || !g._game || !g.gateLayer) {
        state.SkipWithError("the script did not reach the main menu");
        return;
    }
    // The menu fades out to itself: the gates shut over it and stay so while it comes again.
    g._game->fadeToScreen(&game::Screens::getInstance().get<game::MainMenuScreen>());
    for (int i = 0; i < 600 && g._game->gateLeft->x() != game::Game::kGateShut; ++i) game->app->step();
    if (g._game->gateLeft->x() != game::Game::kGateShut || g._game->gateRight->x() != game::Game::kGateShut) {
        state.SkipWithError("the gates did not shut");
        return;
    }
    rt::Container& gates = *g.gateLayer;
    const FrameRecording alone = bench::record(*game, [&gates](rt::Painter& p) { gates.draw(p, {}); });
    state.counters["gate_quads"] = static_cast<double>(alone.quads);
    bench::gameAgainstFloor(state, *game, bench::record(*game));
    game->script("until-screen MainMenuScreen 30\nuntil-ready 60\n");
}
BENCHMARK(BM_FadeOutFrameVsWhatShows)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace
