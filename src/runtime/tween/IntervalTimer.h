#pragma once

#include <functional>

namespace rt {

class TimerClock;

// A repeating timer on the game clock (1 s by default): after start(), onTick runs once per
// interval that has passed, from the Timers phase. Owned by value or unique_ptr; it stops
// when it dies. onTick may stop the timer, but must not destroy it.
class IntervalTimer {
public:
    explicit IntervalTimer(double interval = 1.0);
    IntervalTimer(TimerClock& clock, double interval);
    ~IntervalTimer();
    IntervalTimer(const IntervalTimer&) = delete;
    IntervalTimer& operator=(const IntervalTimer&) = delete;

    // Starts counting a fresh interval (a running timer keeps its phase).
    void start();
    void stop();
    // Stops and clears the tick count.
    void reset();
    bool running() const { return m_running; }
    int ticks() const { return m_ticks; }
    double interval() const { return m_interval; }

    std::function<void()> onTick;

private:
    friend class TimerClock;
    void advance(double seconds);
    TimerClock* m_clock;
    double m_interval;
    double m_elapsed = 0;
    int m_ticks = 0;
    bool m_running = false;
};

}  // namespace rt
