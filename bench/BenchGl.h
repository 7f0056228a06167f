#pragma once

#include "runtime/platform/Window.h"
#include "runtime/render/Renderer.h"

#include <cstdlib>
#include <memory>

namespace bench {

// One hidden 1024 by 600 window and renderer for the benchmarks that draw without the game
// (one GL context, so textures made by one benchmark stay valid in the next). get() makes
// that context current: the booted game's is another.
struct Gl {
    std::unique_ptr<rt::Window> window;
    std::unique_ptr<rt::Renderer> renderer;
    static Gl& get() {
        static Gl gl = [] {
            setenv("SDL_VIDEODRIVER", "offscreen", 0);
            Gl g;
            g.window = rt::Window::create("bench", 1024, 600, true);
            if (g.window) g.renderer = rt::Renderer::create();
            return g;
        }();
        if (gl.window) gl.window->makeCurrent();
        return gl;
    }
};

}  // namespace bench
