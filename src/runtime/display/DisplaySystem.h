#pragma once

#include "runtime/core/Signal.h"
#include "runtime/display/AnimationClock.h"
#include "runtime/display/Stage.h"
#include "runtime/input/TouchProcessor.h"
#include "runtime/tween/TimerClock.h"
#include "runtime/tween/TweenEngine.h"

#include <functional>
#include <vector>

namespace rt {

class App;

// The display framework of one App: the stage, touch processing, the tween engine, the
// animation clock and the interval timers, wired into the App's frame:
//   input      -> touch processor
//   Tweens     -> tween engine (fixed step)
//   Timers     -> interval timers
//   Animation  -> animation clock, then "enterFrame" on the stage (both stand still while
//                 rendering is stopped)
//   Render     -> the renderer hook with the stage (unless rendering is stopped)
// Constructing it installs its engines as the current ones; destroying it removes them.
class DisplaySystem {
public:
    explicit DisplaySystem(float stageWidth = 1024.0f, float stageHeight = 600.0f);
    ~DisplaySystem();
    DisplaySystem(const DisplaySystem&) = delete;
    DisplaySystem& operator=(const DisplaySystem&) = delete;

    static DisplaySystem& current();
    static DisplaySystem* find();

    Stage& stage() { return *m_stage; }
    const StagePtr& stagePtr() const { return m_stage; }
    TouchProcessor& touch() { return m_touch; }
    TweenEngine& tweens() { return m_tweens; }
    AnimationClock& animation() { return m_animation; }
    TimerClock& timers() { return m_timers; }

    // Hooks into the App's phases and input (see above), the window's cursor and, on the
    // desktop, Ctrl / Shift for the two-finger simulation. The App must outlive this object
    // or disconnect() must run first.
    void connect(App& app);
    void disconnect();

    // Draws the stage in the Render phase (the GL painter installs itself here).
    void setRenderer(std::function<void(Stage&)> renderer) { m_renderer = std::move(renderer); }
    // Focus loss: no rendering, no animation clock, no frame events; tweens and timers go on.
    void setRenderingStopped(bool stopped);
    bool renderingStopped() const { return m_renderingStopped; }

    // The Animation phase's work (exposed for tests without an App).
    void animate(double dt);

private:
    StagePtr m_stage;
    double m_time = 0;
    TouchProcessor m_touch;
    TweenEngine m_tweens;
    AnimationClock m_animation;
    TimerClock m_timers;
    std::function<void(Stage&)> m_renderer;
    bool m_renderingStopped = false;
    std::vector<Connection> m_connections;
    std::function<void(bool)> m_oldCursorHook;
    bool m_cursorHooked = false;
    TweenEngine* m_prevTweens;
    AnimationClock* m_prevAnimation;
    TimerClock* m_prevTimers;
    DisplaySystem* m_prevSystem;
};

}  // namespace rt
