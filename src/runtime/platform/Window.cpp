/*
 * Opens an SDL window with an OpenGL context and turns SDL's event queue into the runtime's own
 * input events. create() sets hints, starts video, sets the context attributes and then makes the
 * window and context, in that order, because each stage reads what was set before it. pollEvents()
 * drains the queue into the caller's sink and keeps the stored size and mouse button state
 * current, which later finger and motion events are translated with. The destructor undoes
 * create() in reverse.
 */
#include "runtime/platform/Window.h"

#include "runtime/core/Log.h"
#include "runtime/render/Bitmap.h"

#include <SDL.h>
#include <dlfcn.h>
#include <epoxy/gl.h>

namespace rt {
namespace {

// Mesa unloads its driver modules at exit, and LeakSanitizer then reports their
// allocations as leaks in unknown modules. Keeping them loaded until the process ends
// costs nothing and keeps leak reports meaningful.
void pinGlDrivers() {
    static bool done = false;
    if (done) return;
    done = true;
    const char* libs[] = {"libEGL_mesa.so.0", "libGLX_mesa.so.0", "libglapi.so.0",
                          "/usr/lib/x86_64-linux-gnu/dri/swrast_dri.so",
                          "/usr/lib/x86_64-linux-gnu/dri/kms_swrast_dri.so"};
    // A library that is not installed makes dlopen return null, which is ignored. The handles are
    // never closed, and RTLD_NODELETE keeps the code mapped even if another owner closes its own.
    for (const char* lib : libs) (void)dlopen(lib, RTLD_NOW | RTLD_GLOBAL | RTLD_NODELETE);
}

// Letters become their capital's character code whether or not Shift is held, so SDLK_c gives 'C',
// 67. 0 means the key has no translation, and pollEvents() drops it.
int translateKey(SDL_Keycode k) {
    if (k >= SDLK_a && k <= SDLK_z) return 'A' + (k - SDLK_a);
    if (k >= SDLK_0 && k <= SDLK_9) return '0' + (k - SDLK_0);
    switch (k) {
        case SDLK_ESCAPE: return Key::Escape;
        case SDLK_SPACE: return Key::Space;
        case SDLK_TAB: return Key::Tab;
        case SDLK_RETURN:
        case SDLK_KP_ENTER: return Key::Enter;
        case SDLK_BACKSPACE: return Key::Backspace;
        case SDLK_LEFT: return Key::Left;
        case SDLK_RIGHT: return Key::Right;
        case SDLK_UP: return Key::Up;
        case SDLK_DOWN: return Key::Down;
        case SDLK_AC_BACK: return Key::Back;
        default: return 0;
    }
}

}  // namespace

// Once the Window object exists, a failed step can simply return: the destructor frees what was
// made and balances SDL_InitSubSystem. If that call itself fails there is no object yet, and so
// nothing to undo.
std::unique_ptr<Window> Window::create(const std::string& title, int width, int height, bool headless) {
    pinGlDrivers();
    // SDL picks its video driver during initialisation, so this hint has to come first.
    if (headless) SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    // Without these two hints SDL can report one finger as a mouse as well, or the mouse as a
    // finger, and a single press would reach the sink as two touches.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    // Keeps SDL from asking an X11 window manager to switch off desktop compositing for this
    // window.
    SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        Log::error(std::string("video could not start: ") + SDL_GetError());
        return nullptr;
    }
    // These attributes apply only to windows and contexts made after them.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);

    auto w = std::unique_ptr<Window>(new Window());
    w->m_headless = headless;
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE;
    if (headless) flags |= SDL_WINDOW_HIDDEN;
    w->m_window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height, flags);
    if (!w->m_window) {
        Log::error(std::string("window could not open: ") + SDL_GetError());
        return nullptr;
    }
    w->m_gl = SDL_GL_CreateContext(w->m_window);
    if (!w->m_gl) {
        Log::error(std::string("OpenGL 3.3 context could not be made: ") + SDL_GetError());
        return nullptr;
    }
    SDL_GL_MakeCurrent(w->m_window, w->m_gl);
    // Pictures larger than the context takes are refused when read, not failed on upload.
    GLint maxTexture = 0;
    // The query needs a current context, so it cannot move above SDL_GL_MakeCurrent.
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &maxTexture);
    Bitmap::setSizeLimit(maxTexture);
    // Visible windows wait for the display's refresh in swap(); a headless run does not ask for
    // that wait.
    if (!headless) SDL_GL_SetSwapInterval(1);
    w->m_width = width;
    w->m_height = height;
    // SDL can have text input on as soon as video starts. Turning it off means text events wait
    // for startTextInput().
    SDL_StopTextInput();
    return w;
}

// The context goes before the window it was made for, and video last. The null checks cover a
// window whose creation stopped halfway.
Window::~Window() {
    if (m_gl) SDL_GL_DeleteContext(m_gl);
    if (m_window) SDL_DestroyWindow(m_window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

// Runs until the queue is empty and calls the sink at most once per SDL event, on the calling
// thread. Each event starts from a fresh InputEvent, so no field carries over from the one before.
void Window::pollEvents(const std::function<void(InputEvent)>& sink) {
    SDL_Event ev;
    while (SDL_PollEvent(&ev)) {
        InputEvent e;
        switch (ev.type) {
            case SDL_QUIT:
                e.type = InputEvent::Type::Quit;
                sink(e);
                break;
            case SDL_WINDOWEVENT:
                switch (ev.window.event) {
                    case SDL_WINDOWEVENT_FOCUS_LOST:
                        e.type = InputEvent::Type::FocusLost;
                        sink(e);
                        break;
                    case SDL_WINDOWEVENT_FOCUS_GAINED:
                        e.type = InputEvent::Type::FocusGained;
                        sink(e);
                        break;
                    case SDL_WINDOWEVENT_MINIMIZED:
                        e.type = InputEvent::Type::Deactivate;
                        sink(e);
                        break;
                    case SDL_WINDOWEVENT_RESTORED:
                        e.type = InputEvent::Type::Activate;
                        sink(e);
                        break;
                    case SDL_WINDOWEVENT_LEAVE:
                        e.type = InputEvent::Type::HoverLeft;
                        sink(e);
                        break;
                    // SDL sends this for changes made by the program as well as by the user. The
                    // size is stored before the sink runs, so width() and height() already agree
                    // with the event there.
                    case SDL_WINDOWEVENT_SIZE_CHANGED:
                        m_width = ev.window.data1;
                        m_height = ev.window.data2;
                        e.type = InputEvent::Type::Resize;
                        e.width = m_width;
                        e.height = m_height;
                        sink(e);
                        break;
                    default: break;
                }
                break;
            case SDL_KEYDOWN:
            case SDL_KEYUP: {
                int code = translateKey(ev.key.keysym.sym);
                // Leaves the switch without calling the sink. Repeats from a held key are not
                // filtered, so they arrive as further KeyDown events.
                if (!code) break;
                e.type = ev.type == SDL_KEYDOWN ? InputEvent::Type::KeyDown : InputEvent::Type::KeyUp;
                e.keyCode = code;
                sink(e);
                break;
            }
            case SDL_TEXTINPUT:
                e.type = InputEvent::Type::Text;
                e.text = ev.text.text;
                sink(e);
                break;
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP:
                if (ev.button.button != SDL_BUTTON_LEFT) break;  // right clicks are swallowed
                // Only the left button changes this flag, which decides below whether a movement
                // is a drag or a hover.
                m_mouseDown = ev.type == SDL_MOUSEBUTTONDOWN;
                e.type = m_mouseDown ? InputEvent::Type::TouchBegan : InputEvent::Type::TouchEnded;
                e.x = static_cast<float>(ev.button.x);
                e.y = static_cast<float>(ev.button.y);
                sink(e);
                break;
            case SDL_MOUSEMOTION:
                e.type = m_mouseDown ? InputEvent::Type::TouchMoved : InputEvent::Type::Hover;
                e.x = static_cast<float>(ev.motion.x);
                e.y = static_cast<float>(ev.motion.y);
                sink(e);
                break;
            case SDL_FINGERDOWN:
            case SDL_FINGERMOTION:
            case SDL_FINGERUP:
                e.type = ev.type == SDL_FINGERDOWN ? InputEvent::Type::TouchBegan
                         : ev.type == SDL_FINGERUP ? InputEvent::Type::TouchEnded
                                                   : InputEvent::Type::TouchMoved;
                // Shortens SDL's 64-bit finger id to fit an int, with 1 added so that finger 0
                // becomes touch 1. Ids that differ by a multiple of 1000000 would share a number.
                e.touchId = static_cast<int>(ev.tfinger.fingerId % 1000000) + 1;
                // SDL gives finger positions as fractions of the window: 0.5 across a width of
                // 1024 is pixel 512.
                e.x = ev.tfinger.x * static_cast<float>(m_width);
                e.y = ev.tfinger.y * static_cast<float>(m_height);
                sink(e);
                break;
            default: break;
        }
    }
}

void Window::swap() { SDL_GL_SwapWindow(m_window); }

void Window::makeCurrent() {
    if (m_window && m_gl) SDL_GL_MakeCurrent(m_window, m_gl);
}

void Window::setFullScreen(bool on) {
    if (m_headless) return;
    // The desktop variant covers the screen at its present resolution instead of switching the
    // display mode; 0 goes back to a window. The new size is picked up from the size event in
    // pollEvents().
    SDL_SetWindowFullscreen(m_window, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
}

void Window::minimise() {
    if (!m_headless) SDL_MinimizeWindow(m_window);
}

void Window::restore() {
    if (!m_headless) SDL_RestoreWindow(m_window);
}

// Works headless too. The size is stored at once, so width() and height() are current before the
// size event is polled, and that event then overwrites them with what SDL reports.
void Window::setSize(int width, int height) {
    SDL_SetWindowSize(m_window, width, height);
    m_width = width;
    m_height = height;
}

void Window::setCursorHand(bool hand) {
    if (m_headless) return;
    static SDL_Cursor* handCursor = SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_HAND);
    static SDL_Cursor* arrow = SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_ARROW);
    SDL_SetCursor(hand ? handCursor : arrow);
}

// Typed characters reach pollEvents() as Text events only while this is on; KeyDown and KeyUp do
// not depend on it.
void Window::startTextInput() { SDL_StartTextInput(); }
void Window::stopTextInput() { SDL_StopTextInput(); }

}  // namespace rt
