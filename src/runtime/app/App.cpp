/*
 * Runs the game frame by frame: run() paces step() by the clock, and step() advances time,
 * dispatches input, drains finished background work and emits the phases in order. Input from the
 * window and from injectInput() meets in one queue; each event goes to the App itself, then the
 * filters, then the handlers unless a filter keeps it. Quitting is a flag, so a frame under way
 * still finishes.
 */
#include "runtime/app/App.h"

#include "runtime/core/Log.h"
#include "runtime/core/PendingWork.h"
#include "runtime/core/TaskQueue.h"
#include "runtime/platform/Window.h"

#include <SDL.h>

#include <algorithm>
#include <cassert>
#include <cstdio>
#include <thread>

namespace rt {
namespace {
// Set by the constructor and cleared by the destructor; it does not own the App.
App* g_current = nullptr;
}

// A clock passed in wins over the options; otherwise headless gets a virtual clock and a normal
// run the real one.
App::App(Options options, std::unique_ptr<Clock> clock) : m_options(std::move(options)) {
    assert(!g_current && "one App per process");
    g_current = this;
    if (clock) {
        m_clock = std::move(clock);
        // Null when the given clock is not virtual; m_clock keeps the ownership.
        m_virtual = dynamic_cast<VirtualClock*>(m_clock.get());
    } else if (m_options.headless) {
        // A fixed default start gives headless runs the same device time each time.
        auto v = std::make_unique<VirtualClock>(m_options.clockMs.value_or(1767225600000.0));
        m_virtual = v.get();
        m_clock = std::move(v);
    } else {
        m_clock = std::make_unique<RealClock>(m_options.clockMs.value_or(-1));
    }
    Random::shared().reseed(m_options.seed);
    m_viewport.windowWidth = m_options.windowWidth;
    m_viewport.windowHeight = m_options.windowHeight;
}

App::~App() {
    // The window goes first, while current() still finds this App.
    m_window.reset();
    if (g_current == this) g_current = nullptr;
}

App& App::current() {
    assert(g_current && "no App installed");
    return *g_current;
}

App* App::find() { return g_current; }

bool App::openWindow(const char* title) {
    // A second call keeps the open window and ignores the new title.
    if (m_window) return true;
    m_window = Window::create(title ? title : m_options.windowTitle.c_str(), m_options.windowWidth,
                              m_options.windowHeight, m_options.headless);
    if (!m_window) return false;
    // The size the window really got may differ from the one asked for.
    m_viewport.windowWidth = m_window->width();
    m_viewport.windowHeight = m_window->height();
    return true;
}

Connection App::addPhaseHandler(FramePhase phase, PhaseHandler handler) {
    return m_phases[static_cast<std::size_t>(phase)].connect(std::move(handler));
}

Connection App::addInputHandler(InputHandler handler) { return m_inputHandlers.connect(std::move(handler)); }

Connection App::addInputFilter(InputFilter filter) {
    // The shared pointer gives the filter an identity to remove it by, since std::function objects
    // cannot be compared.
    auto entry = std::make_shared<InputFilter>(std::move(filter));
    m_inputFilters->push_back(entry);
    // A weak pointer lets the Connection outlive the App: disconnecting then finds no list and
    // does nothing.
    std::weak_ptr<std::vector<std::shared_ptr<InputFilter>>> list = m_inputFilters;
    return Connection([list, entry] {
        if (auto l = list.lock()) l->erase(std::remove(l->begin(), l->end(), entry), l->end());
    });
}

bool App::filterInput(const InputEvent& e) {
    // A snapshot, so a filter may add or remove filters; one removed meanwhile is skipped.
    const auto snapshot = *m_inputFilters;
    // The snapshot also keeps a filter alive while it runs, even if it removes itself. One added
    // meanwhile first sees the next event.
    for (const auto& f : snapshot) {
        if (std::find(m_inputFilters->begin(), m_inputFilters->end(), f) == m_inputFilters->end()) continue;
        if ((*f)(e)) return true;
    }
    return false;
}

// The lower bound keeps frameStep() from dividing by zero.
void App::setFrameRate(int fps) { m_fps = std::clamp(fps, 1, 240); }

// Positions must already be in stage units, as only events polled from the window are mapped.
void App::injectInput(InputEvent event) { m_pendingInput.push_back(std::move(event)); }

InputEvent App::mapFromWindow(InputEvent e) const {
    e.x = m_viewport.toStageX(e.x);
    e.y = m_viewport.toStageY(e.y);
    return e;
}

void App::handleWindowEvent(const InputEvent& e) {
    if (e.type == InputEvent::Type::Resize) {
        m_viewport.windowWidth = e.width;
        m_viewport.windowHeight = e.height;
    } else if (e.type == InputEvent::Type::Quit) {
        m_quit = true;
    }
}

void App::dispatchInput() {
    if (m_window) {
        m_window->pollEvents([this](InputEvent e) {
            bool positional = e.type == InputEvent::Type::TouchBegan || e.type == InputEvent::Type::TouchMoved ||
                              e.type == InputEvent::Type::TouchEnded || e.type == InputEvent::Type::Hover;
            m_pendingInput.push_back(positional ? mapFromWindow(std::move(e)) : std::move(e));
        });
    }
    std::deque<InputEvent> batch;
    // Taking the whole queue leaves it empty, so an event injected by a handler waits for the next
    // frame instead of extending this loop.
    batch.swap(m_pendingInput);
    // Focus changes first, then the rest in arrival order.
    std::stable_partition(batch.begin(), batch.end(), [](const InputEvent& e) { return e.isFocus(); });
    for (const auto& e : batch) {
        handleWindowEvent(e);
        if (!filterInput(e)) m_inputHandlers.emit(e);
    }
}

void App::fail(const std::string& why) {
    // Only the first reason is kept and reported; later calls just ask to quit again.
    if (m_failure.empty()) {
        m_failure = why;
        std::fprintf(stderr, "%s: cannot start: %s\n", m_options.productName.c_str(), why.c_str());
        Log::error("cannot start: " + why);
    }
    m_quit = true;
}

void App::step() {
    const double dt = frameStep();
    // Time moves before input and phases, so their handlers read the time of this frame.
    if (m_virtual) m_virtual->advance(dt);
    ++m_frame;
    m_gameTime += dt;
    dispatchInput();
    m_phases[static_cast<std::size_t>(FramePhase::OsEvents)].emit(dt);
    // Under the virtual clock, work started on other threads lands in the next frame on
    // every run, however long it really takes (the bound only tells a hang).
    if (m_virtual && !PendingWork::waitIdle(120.0)) Log::warning("background work still running after 120 s");
    TaskQueue::main().drain();
    // OsEvents was already emitted above, so the loop starts at the phase after it.
    for (std::size_t p = static_cast<std::size_t>(FramePhase::AsyncResults); p < kFramePhaseCount; ++p)
        m_phases[p].emit(dt);
    if (m_window && !m_window->headless()) m_window->swap();
}

void App::run() {
    double next = m_clock->seconds();
    while (!m_quit) {
        const double now = m_clock->seconds();
        int steps = 0;
        // At 60 fps a step is 16.7 ms: a loop 40 ms late runs three steps and is then 10 ms ahead.
        while (next <= now && steps < 4 && !m_quit) {
            step();
            next += frameStep();
            ++steps;
        }
        // At 60 fps, 200 ms late leaves 133 ms after four steps, over the 67 ms limit, so it is
        // dropped; 100 ms late leaves 33 ms, which the next pass catches up.
        if (now - next > 4 * frameStep()) next = now;  // too far behind: drop the backlog
        const double wait = next - m_clock->seconds();
        // Wakes 0.2 ms early, as a sleep may overrun, and spins through waits of 0.5 ms or less.
        if (wait > 0.0005) std::this_thread::sleep_for(std::chrono::duration<double>(wait - 0.0002));
    }
}

void App::setFullScreen(bool on) {
    m_fullScreen = on;
    if (m_window) m_window->setFullScreen(on);
}

void App::minimise() {
    if (m_window) m_window->minimise();
}

void App::restore() {
    if (m_window) m_window->restore();
}

}  // namespace rt
