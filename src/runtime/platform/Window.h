#pragma once

#include "runtime/input/InputEvent.h"

#include <functional>
#include <memory>
#include <string>

struct SDL_Window;

namespace rt {

// The native window with its OpenGL 3.3 core context. Headless it is the same code on
// SDL's offscreen driver. Translates SDL events into InputEvents in window pixels.
class Window {
public:
    // nullptr (and a log line) when video or the GL context cannot start.
    static std::unique_ptr<Window> create(const std::string& title, int width, int height, bool headless);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // Pushes every pending OS event, positions in window pixels.
    void pollEvents(const std::function<void(InputEvent)>& sink);
    void swap();
    // Makes this window's GL context the current one (where several windows share a thread).
    void makeCurrent();
    int width() const { return m_width; }
    int height() const { return m_height; }
    bool headless() const { return m_headless; }
    void setFullScreen(bool on);
    void minimise();
    void restore();
    void setSize(int width, int height);
    void setCursorHand(bool hand);
    void startTextInput();
    void stopTextInput();

private:
    Window() = default;
    SDL_Window* m_window = nullptr;
    void* m_gl = nullptr;
    int m_width = 0;
    int m_height = 0;
    bool m_headless = false;
    bool m_mouseDown = false;
};

}  // namespace rt
