/*
 * Plays a list of tweens and calls against one shared clock, m_time. Building goes through add(),
 * which stores each entry with its start and pushes m_end out. step() moves the clock, renders
 * every entry that is due and completes those that end, then reports when the whole sequence
 * passed m_end. restart() rewinds the entries and hands the timeline back to the engine.
 */
#include "runtime/tween/Timeline.h"

#include "runtime/tween/TweenEngine.h"

#include <algorithm>

namespace rt {
namespace {
constexpr double kEps = 1e-9;
}

TweenPtr Timeline::makeTween(std::shared_ptr<void> hold, const void* key, DisplayObject* display, double duration,
                             TweenVars&& vars) {
    TweenPtr t(new Tween());
    t->bind(std::move(hold), key, display, duration, std::move(vars), false);
    return t;
}

Timeline& Timeline::add(double time, TweenPtr tween) {
    time = std::max(0.0, time);
    double length = tween->m_delay;
    // With delay 0.5, duration 2 and one repeat the length is 0.5 + 2 * 2 = 4.5, so a start at 1
    // puts the end at 5.5. Calls and endless repeats count only their delay.
    if (!tween->m_isCall && tween->m_repeat >= 0) length += tween->m_duration * (tween->m_repeat + 1);
    m_end = std::max(m_end, time + length);
    m_entries.push_back({time, std::move(tween)});
    return *this;
}

Timeline& Timeline::insertCall(double time, std::function<void()> fn) {
    TweenPtr t(new Tween());
    t->m_isCall = true;
    TweenVars vars;
    vars.onComplete(std::move(fn));
    t->bind(nullptr, nullptr, nullptr, 0, std::move(vars), false);
    return add(time, std::move(t));
}

Timeline& Timeline::appendDelay(double seconds) {
    // No entry is stored: the later end alone shifts the next append and the timeline's own
    // finish.
    m_end += std::max(0.0, seconds);
    return *this;
}

double Timeline::end() const { return m_end; }

void Timeline::restart() {
    if (m_killed) return;
    m_time = 0;
    m_finished = false;
    // Back to the start values, last entry first, so the earliest tween's start wins.
    for (auto it = m_entries.rbegin(); it != m_entries.rend(); ++it) {
        Tween& t = *it->tween;
        // Tweens that never started have no start value to show. If x went 0 to 10 and then 10 to
        // 20, this sets 10 first and 0 last.
        if (t.m_started && !t.m_isCall && !t.m_killed && !t.targetGone()) t.apply(0.0f);
        t.rewind();
    }
    m_engine->schedule(shared_from_this());
}

double Timeline::step(double dt) {
    m_time += dt;
    for (std::size_t i = 0; i < m_entries.size(); ++i) {
        // The copied pointer and the index loop hold up if a callback adds entries and the vector
        // reallocates.
        const TweenPtr t = m_entries[i].tween;
        if (!t->active()) continue;
        if (t->targetGone()) {
            t->m_killed = true;
            continue;
        }
        const double local = m_time - m_entries[i].start;
        if (local < -kEps) continue;
        t->m_elapsed = local;
        if (t->renderAt(local - t->m_delay, true) >= 0 && t->active()) {
            t->m_finished = true;
            t->complete();
        }
        // A callback may have killed the timeline, so nothing further is rendered.
        if (m_killed) return -1;
    }
    if (m_time < m_end - kEps) return -1;
    m_finished = true;
    // The offset into this step at which the end was reached: with m_end 1.0, dt 0.2 and m_time
    // now 1.1, it is 0.1.
    return std::clamp(dt - (m_time - m_end), 0.0, dt);
}

void Timeline::complete() {
    if (m_killed) return;
    if (auto f = m_onComplete) f();
}

void Timeline::release() {
    if (!m_killed) return;  // a finished timeline may be restarted
    for (auto& e : m_entries) e.tween->release();
    m_entries.clear();
    m_onComplete = nullptr;
}

}  // namespace rt
