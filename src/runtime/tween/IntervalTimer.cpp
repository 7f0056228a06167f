/*
 * Counts up the time its TimerClock hands to it while running, and turns each full interval into a
 * tick and an onTick call.
 */
#include "runtime/tween/IntervalTimer.h"

#include "runtime/tween/TimerClock.h"

#include <algorithm>

namespace rt {

IntervalTimer::IntervalTimer(double interval) : IntervalTimer(TimerClock::current(), interval) {}

IntervalTimer::IntervalTimer(TimerClock& clock, double interval)
    : m_clock(&clock), m_interval(std::max(interval, 1e-3)) {}

IntervalTimer::~IntervalTimer() {
    if (m_clock) m_clock->remove(this);
}

void IntervalTimer::start() {
    if (m_running || !m_clock) return;
    m_running = true;
    m_elapsed = 0;
    m_clock->add(this);
}

void IntervalTimer::stop() {
    if (!m_running) return;
    m_running = false;
    if (m_clock) m_clock->remove(this);
}

void IntervalTimer::reset() {
    stop();
    m_ticks = 0;
}

void IntervalTimer::advance(double seconds) {
    if (!m_running) return;
    m_elapsed += seconds;
    // Ticks that fell due this frame, each on its own (a tick may stop the timer).
    while (m_running && m_elapsed >= m_interval - 1e-9) {
        m_elapsed -= m_interval;
        ++m_ticks;
        if (onTick) {
            // Calls a copy, so onTick may assign a new function to itself while it runs.
            auto f = onTick;
            f();
        }
    }
}

}  // namespace rt
