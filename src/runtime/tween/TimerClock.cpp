/*
 * Keeps the list of running interval timers, passes each frame's time on to them, and holds the
 * pointer to the current clock.
 */
#include "runtime/tween/TimerClock.h"

#include "runtime/tween/IntervalTimer.h"

#include <algorithm>
#include <cassert>
#include <utility>

namespace rt {
namespace {
TimerClock* g_current = nullptr;
}

TimerClock::~TimerClock() {
    if (g_current == this) g_current = nullptr;
    // Timers still in the list are stopped and cut loose, so they do not call back into a
    // destroyed clock.
    for (auto* t : m_timers) {
        t->m_running = false;
        t->m_clock = nullptr;
    }
}

TimerClock& TimerClock::current() {
    assert(g_current && "no timer clock installed");
    return *g_current;
}

TimerClock* TimerClock::find() { return g_current; }

// Returns the clock that was installed before, so the caller can put it back.
TimerClock* TimerClock::setCurrent(TimerClock* clock) { return std::exchange(g_current, clock); }

void TimerClock::add(IntervalTimer* t) {
    if (std::find(m_timers.begin(), m_timers.end(), t) == m_timers.end()) m_timers.push_back(t);
}

void TimerClock::remove(IntervalTimer* t) {
    m_timers.erase(std::remove(m_timers.begin(), m_timers.end(), t), m_timers.end());
    ++m_removals;
}

void TimerClock::advance(double seconds) {
    // Ticks may start or stop timers and so change m_timers, so the loop walks a copy. A timer
    // started during a tick gets its first time on the next advance.
    const std::vector<IntervalTimer*> snapshot = m_timers;
    // While this count is unchanged, every pointer in the copy is still registered and the search
    // below is skipped.
    const std::uint64_t removals = m_removals;
    for (auto* t : snapshot) {
        // A tick may stop or destroy other timers.
        if (m_removals != removals && std::find(m_timers.begin(), m_timers.end(), t) == m_timers.end()) continue;
        t->advance(seconds);
    }
}

}  // namespace rt
