#pragma once

#include "runtime/app/Options.h"
#include "runtime/core/Clock.h"
#include "runtime/core/Random.h"
#include "runtime/core/Signal.h"
#include "runtime/input/InputEvent.h"
#include "runtime/platform/Viewport.h"

#include <array>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace rt {

class Window;

// The parts of one frame, in the order they run.
enum class FramePhase {
    OsEvents,      // focus first, then keys and touches in arrival order
    AsyncResults,  // finished loads and HTTP (the main task queue is drained here)
    SoundCompletions,
    Tweens,     // delayed calls and completions in due order
    Timers,     // one-second interval timers
    RootFrame,  // the root display's per-frame handler
    Animation,  // the animation clock and frame events of objects on the stage
    Render,
};
inline constexpr std::size_t kFramePhaseCount = 8;

// Owns the frame order, the clock, the random source and the window. One step is one
// frame of the fixed step; the desktop loop and the tests call the same step().
class App {
public:
    using PhaseHandler = std::function<void(double dt)>;
    using InputHandler = std::function<void(const InputEvent&)>;
    // Sees each input event before the handlers; returning true keeps it from them.
    using InputFilter = std::function<bool(const InputEvent&)>;

    // A headless App (or one without video) still has an offscreen GL context when it can.
    explicit App(Options options, std::unique_ptr<Clock> clock = nullptr);
    ~App();
    App(const App&) = delete;
    App& operator=(const App&) = delete;

    // The App of this process; asserts that one exists.
    static App& current();
    static App* find();

    const Options& options() const { return m_options; }
    Clock& clock() { return *m_clock; }
    // The virtual clock when headless, else nullptr.
    VirtualClock* virtualClock() { return m_virtual; }
    Random& random() { return Random::shared(); }
    Window* window() { return m_window.get(); }
    const Viewport& viewport() const { return m_viewport; }

    // Opens the window (or the offscreen surface). False when video cannot start at all.
    // Without a title, the options' windowTitle.
    [[nodiscard]] bool openWindow(const char* title = nullptr);

    [[nodiscard]] Connection addPhaseHandler(FramePhase phase, PhaseHandler handler);
    [[nodiscard]] Connection addInputHandler(InputHandler handler);
    // A focused native text field takes the keys this way. Filters run in the order added;
    // window events (resize, quit) reach the App itself whatever a filter answers.
    [[nodiscard]] Connection addInputFilter(InputFilter filter);

    // Frames per second of the fixed step (60; the loading screen asks for 30).
    void setFrameRate(int fps);
    int frameRate() const { return m_fps; }
    double frameStep() const { return 1.0 / m_fps; }
    std::uint64_t frameCount() const { return m_frame; }
    // Seconds of game time run so far (sum of the fixed steps).
    double gameTime() const { return m_gameTime; }

    // Queues an input event as if the OS had sent it; it is handled in the next frame.
    void injectInput(InputEvent event);
    // Window pixel position -> stage units, with the current viewport.
    InputEvent mapFromWindow(InputEvent event) const;

    // Runs one frame of the fixed step.
    void step();
    // The real-time loop: fixed steps paced by the clock, at most 4 to catch up.
    void run();
    void requestQuit() { m_quit = true; }
    bool quitRequested() const { return m_quit; }
    // Stops the run because the game cannot go on (content it needs is missing): the reason
    // goes to standard error and the log at once, and the program ends with status 1.
    void fail(const std::string& why);
    const std::string& failure() const { return m_failure; }

    // Native window control (no-ops headless).
    void setFullScreen(bool on);
    bool fullScreen() const { return m_fullScreen; }
    void minimise();
    void restore();

private:
    void dispatchInput();
    bool filterInput(const InputEvent& e);
    void handleWindowEvent(const InputEvent& e);

    Options m_options;
    std::unique_ptr<Clock> m_clock;
    VirtualClock* m_virtual = nullptr;
    std::unique_ptr<Window> m_window;
    Viewport m_viewport;
    std::array<Signal<double>, kFramePhaseCount> m_phases;
    Signal<const InputEvent&> m_inputHandlers;
    std::shared_ptr<std::vector<std::shared_ptr<InputFilter>>> m_inputFilters =
        std::make_shared<std::vector<std::shared_ptr<InputFilter>>>();
    std::deque<InputEvent> m_pendingInput;
    int m_fps = 60;
    std::uint64_t m_frame = 0;
    double m_gameTime = 0;
    bool m_quit = false;
    std::string m_failure;
    bool m_fullScreen = false;
};

}  // namespace rt
