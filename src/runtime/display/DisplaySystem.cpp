/*
 * Ties the stage, touch input, tweens, timers and animation to the App's frame and makes them the
 * current ones while the system exists. The constructor saves what was current before and the
 * destructor puts it back. connect() registers handlers that capture this object and the App by
 * pointer, and disconnect() drops them. Input handlers record the game time that the touch
 * processor reads back through its clock callback.
 */
#include "runtime/display/DisplaySystem.h"

#include "runtime/app/App.h"
#include "runtime/input/Cursor.h"
#include "runtime/platform/Window.h"

#include <SDL.h>

#include <cassert>

namespace rt {
namespace {
DisplaySystem* g_current = nullptr;
}

DisplaySystem::DisplaySystem(float stageWidth, float stageHeight)
    : m_stage(Stage::create(stageWidth, stageHeight)), m_touch(*m_stage, [this] { return m_time; }) {
    m_prevTweens = TweenEngine::setCurrent(&m_tweens);
    m_prevAnimation = AnimationClock::setCurrent(&m_animation);
    m_prevTimers = TimerClock::setCurrent(&m_timers);
    m_prevSystem = std::exchange(g_current, this);
}

DisplaySystem::~DisplaySystem() {
    disconnect();
    // Restores the earlier engine only if ours is still installed, so one set by someone else
    // since then is left in place. The same holds for the three checks below.
    if (TweenEngine::find() == &m_tweens) TweenEngine::setCurrent(m_prevTweens);
    if (AnimationClock::find() == &m_animation) AnimationClock::setCurrent(m_prevAnimation);
    if (TimerClock::find() == &m_timers) TimerClock::setCurrent(m_prevTimers);
    if (g_current == this) g_current = m_prevSystem;
    // Tweens and clips may hold display objects; drop them before the stage goes.
    m_tweens.clear();
    m_tweens.advance(0);
    m_animation.purge();
    // Disposed explicitly because stagePtr() shares ownership, and another holder could otherwise
    // keep the stage and its children active.
    m_stage->dispose();
}

DisplaySystem& DisplaySystem::current() {
    assert(g_current && "no display system installed");
    return *g_current;
}

DisplaySystem* DisplaySystem::find() { return g_current; }

void DisplaySystem::connect(App& app) {
    // Connecting again replaces the old handlers; otherwise each phase would run twice per frame.
    disconnect();
    App* a = &app;
    m_connections.push_back(app.addInputHandler([this, a](const InputEvent& e) {
        // Must come before handle(), which would otherwise work with the time of an earlier input
        // event.
        m_time = a->gameTime();
        m_touch.handle(e);
    }));
    m_connections.push_back(app.addPhaseHandler(FramePhase::Tweens, [this](double dt) { m_tweens.advance(dt); }));
    m_connections.push_back(app.addPhaseHandler(FramePhase::Timers, [this](double dt) { m_timers.advance(dt); }));
    m_connections.push_back(app.addPhaseHandler(FramePhase::Animation, [this](double dt) { animate(dt); }));
    m_connections.push_back(app.addPhaseHandler(FramePhase::Render, [this](double) {
        // The renderer is looked up each frame, so it may be set after connect() or not at all.
        if (!m_renderingStopped && m_renderer) m_renderer(*m_stage);
    }));
    m_oldCursorHook = Cursor::setHook([a](bool hand) {
        if (auto* w = a->window()) w->setCursorHand(hand);
    });
    m_cursorHooked = true;
    if (!app.options().headless) {
        m_touch.setModifierQuery([] {
            const SDL_Keymod mod = SDL_GetModState();
            return TouchProcessor::Modifiers{(mod & KMOD_CTRL) != 0, (mod & KMOD_SHIFT) != 0};
        });
    }
}

void DisplaySystem::disconnect() {
    m_connections.clear();
    // A flag is needed because the saved hook may itself be empty. It also makes repeated calls
    // harmless, as connect() and the destructor both call this.
    if (m_cursorHooked) {
        Cursor::setHook(std::move(m_oldCursorHook));
        m_oldCursorHook = nullptr;
        m_cursorHooked = false;
    }
}

void DisplaySystem::setRenderingStopped(bool stopped) {
    m_renderingStopped = stopped;
    m_animation.setStopped(stopped);
}

// Time that passes while rendering is stopped is dropped, not caught up later. The clock advances
// before the stage, so frame listeners run after this frame's animation step.
void DisplaySystem::animate(double dt) {
    if (m_renderingStopped) return;
    m_animation.advance(dt);
    m_stage->advanceTime(dt);
}

}  // namespace rt
