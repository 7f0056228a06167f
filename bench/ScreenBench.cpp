// A frame of the loading screen and of the main menu, the game booted in-process on the
// default content, against the same quads drawn through SDL_Renderer into a 1024 by 600
// target stretched (linear) over the window.
#include "BenchPair.h"

#include "game/base/Global.h"
#include "game/base/Main.h"
#include "game/base/Screens.h"
#include "runtime/app/App.h"
#include "runtime/audio/AudioSystem.h"
#include "runtime/core/Log.h"
#include "runtime/display/DisplayHarness.h"
#include "runtime/display/DisplaySystem.h"
#include "runtime/files/Files.h"
#include "runtime/files/Paths.h"
#include "runtime/harness/Harness.h"
#include "runtime/net/CurlHttpClient.h"
#include "runtime/render/Renderer.h"
#include "runtime/services/ServiceCommands.h"
#include "runtime/services/Services.h"

#include <SDL.h>
#include <benchmark/benchmark.h>
#include <epoxy/gl.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <optional>

namespace {
namespace fs = std::filesystem;

// Keeps what a frame draws: quads with their texture and blend (clips, masks and filters
// are not kept; the screens measured use none).
class RecordingPainter final : public rt::Painter {
public:
    struct Quad {
        std::array<rt::Vertex, 4> v;
        const rt::Texture* texture;
        rt::BlendMode blend;
    };
    void drawQuad(const std::array<rt::Vertex, 4>& v, const rt::Texture* texture, rt::BlendMode blend) override {
        quads.push_back({v, texture ? &texture->root() : nullptr, blend});
    }
    void pushClip(const rt::Rect&) override {}
    void popClip() override {}
    void beginMask() override {}
    void endMask() override {}
    void popMask() override {}
    void pushTarget(const rt::TexturePtr&, bool) override {}
    void popTarget() override {}
    void pushColorMatrix(const rt::ColorMatrix&) override {}
    void pushDisplacement(const rt::TexturePtr&, float, float, float, float) override {}
    void popFilter() override {}
    int drawCalls() const override { return 0; }
    std::vector<Quad> quads;
};

// The game as Main::run starts it, headless, without a script.
struct BootedGame {
    fs::path home = fs::temp_directory_path() / ("screen_bench_" + std::to_string(::getpid()));
    std::unique_ptr<rt::App> app;
    std::unique_ptr<rt::harness::Harness> harness;
    std::unique_ptr<rt::DisplaySystem> display;
    std::unique_ptr<rt::Renderer> renderer;
    rt::Connection drawing;
    std::unique_ptr<rt::audio::AudioSystem> audio;
    std::unique_ptr<rt::net::CurlHttpClient> http;
    std::unique_ptr<rt::services::Services> services;
    bool started = false;

    BootedGame() {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        rt::Log::setSink([](rt::LogLevel, std::string_view) {});
        rt::Options o;
        o.headless = true;
        o.homeDir = home;
        o.platform = "mobile";
        app = std::make_unique<rt::App>(o);
        if (!app->openWindow("bench")) return;
        harness = std::make_unique<rt::harness::Harness>(*app);
        display = std::make_unique<rt::DisplaySystem>();
        display->connect(*app);
        rt::installDisplayHarness(*harness, display->stage());
        renderer = rt::Renderer::create();
        if (!renderer) return;
        drawing = renderer->attach(*app, *display);
        audio = std::make_unique<rt::audio::AudioSystem>(*app, rt::audio::AudioSystem::Mode::Recording);
        http = std::make_unique<rt::net::CurlHttpClient>();
        http->attach(*app);
        services = rt::services::Services::create(o);
        rt::services::installHarnessCommands(*harness, *services);
        game::Main::installHarness(*harness);
        const rt::Paths paths = rt::Paths::resolve(o);
        (void)paths.createFolders();
        game::Global::getInstance();
        bool failed = false;
        rt::files::readTextAsync(paths.appDir() / "settings.xml", [&](rt::files::TextResult r) {
            std::string why;
            if (r.ok() && game::Main::startGame(*app, r.text, why))
                started = true;
            else
                failed = true;
        });
        while (!started && !failed) app->step();
    }
    ~BootedGame() {
        game::Screens::reset();
        game::Global::reset();
        if (display) display->stage().removeAll(true);
        services.reset();
        http.reset();
        audio.reset();
        drawing.disconnect();
        renderer.reset();
        display.reset();
        harness.reset();
        app.reset();
        fs::remove_all(home);
    }
    bool script(const std::string& text) {
        const fs::path f = home / "bench_script.txt";
        std::ofstream(f) << text;
        return harness->runScript(f) == 0;
    }
    void frame() {
        rt::Stage& stage = display->stage();
        renderer->renderFrame([&](rt::Painter& p) { stage.renderFrame(p); }, app->viewport(), stage.color());
    }
};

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
            if (runs.empty() || runs.back().texture != t || runs.back().blend != blend) runs.push_back({t, blend, {}, {}});
            Run& r = runs.back();
            const int base = static_cast<int>(r.vertices.size());
            for (const auto& v : q.v) {
                const unsigned a = v.rgba & 0xFF;
                auto pm = [&](int shift) { return static_cast<Uint8>((((v.rgba >> shift) & 0xFF) * a + 127) / 255); };
                r.vertices.push_back({{v.x, v.y}, {pm(24), pm(16), pm(8), static_cast<Uint8>(a)}, {v.u, v.v}});
            }
            for (int k : {0, 1, 2, 0, 2, 3}) r.indices.push_back(base + k);
        }
        clear = {static_cast<Uint8>(stageRgb >> 16), static_cast<Uint8>(stageRgb >> 8), static_cast<Uint8>(stageRgb), 255};
        SDL_GL_MakeCurrent(gameWindow, gameContext);
        return true;
    }

    void frame() {
        SDL_SetRenderTarget(renderer, target);
        SDL_SetRenderDrawColor(renderer, clear.r, clear.g, clear.b, 255);
        SDL_RenderClear(renderer);
        for (const auto& r : runs) {
            SDL_SetTextureBlendMode(r.texture, r.blend);
            SDL_RenderGeometry(renderer, r.texture, r.vertices.data(), static_cast<int>(r.vertices.size()), r.indices.data(),
                               static_cast<int>(r.indices.size()));
        }
        SDL_SetRenderTarget(renderer, nullptr);
        SDL_RenderCopy(renderer, target, nullptr, nullptr);
        SDL_RenderFlush(renderer);
    }
};

BootedGame* booted() {
    static std::unique_ptr<BootedGame> g = std::make_unique<BootedGame>();
    return g->started ? g.get() : nullptr;
}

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
void BM_MainMenuFrameVsSdlRenderer(benchmark::State& state) { screenFrame(state, "until-ready 60\nexpect-screen MainMenuScreen\n"); }
BENCHMARK(BM_LoadingScreenFrameVsSdlRenderer)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_MainMenuFrameVsSdlRenderer)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace
