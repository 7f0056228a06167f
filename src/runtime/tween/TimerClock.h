#pragma once

#include <cstdint>
#include <vector>

namespace rt {

class IntervalTimer;

// Runs the interval timers once a frame (the App's Timers phase) on the game clock.
class TimerClock {
public:
    TimerClock() = default;
    ~TimerClock();
    TimerClock(const TimerClock&) = delete;
    TimerClock& operator=(const TimerClock&) = delete;

    // The clock the App runs (installed by DisplaySystem); asserts that one is.
    static TimerClock& current();
    static TimerClock* find();
    static TimerClock* setCurrent(TimerClock* clock);

    void advance(double seconds);
    std::size_t size() const { return m_timers.size(); }

private:
    friend class IntervalTimer;
    void add(IntervalTimer* t);
    void remove(IntervalTimer* t);
    std::vector<IntervalTimer*> m_timers;
    std::uint64_t m_removals = 0;
};

}  // namespace rt
