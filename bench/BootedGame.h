/*
 * Builds the app, window, display, renderer, audio, network and services by hand, starts the game
 * from its settings text, and steps the app until that start has succeeded or failed. The parts
 * hold on to one another, so they are built in dependency order and torn down from the game's
 * singletons back to the app. Callers get the one shared instance from booted(), then drive it
 * with script() and draw it with frame().
 */
#pragma once

// The game booted in-process headless on the default content (as Main::run starts it): what
// the screen benchmarks share.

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
#include "runtime/platform/Window.h"
#include "runtime/render/Renderer.h"
#include "runtime/render/Texture.h"
#include "runtime/services/ServiceCommands.h"
#include "runtime/services/Services.h"

#include <unistd.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace bench {

namespace fs = std::filesystem;

// The game as Main::run starts it, headless, without a script.
struct BootedGame {
    // The process id keeps the homes of benchmark programs running at once apart; the destructor
    // deletes the whole folder.
    fs::path home = fs::temp_directory_path() / ("screen_bench_" + std::to_string(::getpid()));
    std::unique_ptr<rt::App> app;
    std::unique_ptr<rt::harness::Harness> harness;
    std::unique_ptr<rt::DisplaySystem> display;
    std::unique_ptr<rt::Renderer> renderer;
    rt::Connection drawing;
    std::unique_ptr<rt::audio::AudioSystem> audio;
    std::unique_ptr<rt::net::CurlHttpClient> http;
    std::unique_ptr<rt::services::Services> services;
    // Set only once startGame succeeds; an early return from the constructor leaves it false and
    // the later members null.
    bool started = false;

    BootedGame() {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        if (!std::getenv("BENCH_LOG")) rt::Log::setSink([](rt::LogLevel, std::string_view) {});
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
        // The callback captures locals by reference, so the constructor must not return before it
        // has run: the loop below waits for either flag.
        rt::files::readTextAsync(paths.appDir() / "settings.xml", [&](rt::files::TextResult r) {
            std::string why;
            if (r.ok() && game::Main::startGame(*app, r.text, why))
                started = true;
            else
                failed = true;
        });
        while (!started && !failed) app->step();
    }
    // Also runs after a boot that stopped halfway, hence the check on display.
    ~BootedGame() {
        game::Screens::reset();
        game::Global::reset();
        if (display) display->stage().removeAll(true);
        services.reset();
        http.reset();
        audio.reset();
        // The drawing connection ties the renderer to the app and the display, so it is cut while
        // all three still exist.
        drawing.disconnect();
        renderer.reset();
        display.reset();
        harness.reset();
        app.reset();
        fs::remove_all(home);
    }
    // The temporary stream closes at the end of its statement, so the text is on disk before the
    // harness reads it. Each call overwrites the previous script.
    bool script(const std::string& text) {
        const fs::path f = home / "bench_script.txt";
        std::ofstream(f) << text;
        return harness->runScript(f) == 0;
    }
    // Each benchmark starts with this: another benchmark may have left its own context current.
    void makeCurrent() {
        if (auto* w = app->window()) w->makeCurrent();
    }
    // Draws the stage as it stands without stepping the app, so repeated calls can time the same
    // picture.
    void frame() {
        rt::Stage& stage = display->stage();
        renderer->renderFrame([&](rt::Painter& p) { stage.renderFrame(p); }, app->viewport(), stage.color());
    }
};

// One booted game for the whole program.
inline BootedGame* booted() {
    // Booted on the first call only. A failed boot is kept too, so every later call returns null
    // without trying again.
    static std::unique_ptr<BootedGame> g = std::make_unique<BootedGame>();
    if (!g->started) return nullptr;
    g->makeCurrent();
    return g.get();
}

}  // namespace bench
