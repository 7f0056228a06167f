// A frame of the loading screen and of the main menu, the game booted in-process on the
// default content, against the same quads drawn through SDL_Renderer into a 1024 by 600
// target stretched (linear) over the window.
#include "BenchPair.h"
#include "BootedGame.h"

#include <SDL.h>
#include <benchmark/benchmark.h>
#include <epoxy/gl.h>
#include <map>
#include <memory>

namespace {

using bench::booted;
using bench::BootedGame;
using bench::RecordingPainter;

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
    bool build(const RecordingPainter& rec, std::uint32_t stageRgb) {
        std::map<const rt::Texture*, std::vector<std::uint8_t>> pixels;
        for (const auto& q : rec.quads) {
            if (!q.texture || pixels.count(q.texture)) continue;
            auto& px = pixels[q.texture];
            px.resize(static_cast<std::size_t>(q.texture->pixelWidth()) * q.texture->pixelHeight() * 4);
            glBindTexture(GL_TEXTURE_2D, q.texture->glName());
            glPixelStorei(GL_PACK_ALIGNMENT, 1);
            glGetTexImage(GL_TEXTURE_2D, 0, GL_RGBA, GL_UNSIGNED_BYTE, px.data());
        }
        SDL_SetHint(SDL_HINT_RENDER_DRIVER, "opengl");
        SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
        window = SDL_CreateWindow("sdl side", 0, 0, 1024, 600, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
        if (window) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE);
        if (!renderer) {
            SDL_GL_MakeCurrent(gameWindow, gameContext);
            return false;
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
        for (const auto& q : rec.quads) {
            SDL_Texture* t = textures[q.texture];
            const SDL_BlendMode blend = q.blend == rt::BlendMode::None ? SDL_BLENDMODE_NONE : premultiplied;
            if (runs.empty() || runs.back().texture != t || runs.back().blend != blend)
                runs.push_back({t, blend, {}, {}});
            Run& r = runs.back();
            const int base = static_cast<int>(r.vertices.size());
            for (const auto& v : q.v) {
                const unsigned a = v.rgba & 0xFF;
                auto pm = [&](int shift) { return static_cast<Uint8>((((v.rgba >> shift) & 0xFF) * a + 127) / 255); };
                r.vertices.push_back({{v.x, v.y}, {pm(24), pm(16), pm(8), static_cast<Uint8>(a)}, {v.u, v.v}});
            }
            for (int k : {0, 1, 2, 0, 2, 3}) r.indices.push_back(base + k);
        }
        clear = {static_cast<Uint8>(stageRgb >> 16), static_cast<Uint8>(stageRgb >> 8), static_cast<Uint8>(stageRgb),
                 255};
        SDL_GL_MakeCurrent(gameWindow, gameContext);
        return true;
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
    RecordingPainter rec;
    game->display->stage().renderFrame(rec);
    SdlSide sdl;
    if (!sdl.build(rec, game->display->stage().color())) {
        state.SkipWithError("SDL_Renderer did not start");
        return;
    }
    SDL_Window* gameWindow = SDL_GL_GetCurrentWindow();
    SDL_GLContext gameContext = SDL_GL_GetCurrentContext();
    bench::Pair pair("game", "sdl");
    pair.run(
        state,
        [&] {
            SDL_GL_MakeCurrent(gameWindow, gameContext);
            game->frame();
        },
        [&] { sdl.frame(); });
    SDL_GL_MakeCurrent(gameWindow, gameContext);
    state.counters["quads"] = static_cast<double>(rec.quads.size());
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

}  // namespace
