#pragma once

#include <cstdint>

namespace rt {

// The one source of time. Frame times, tweens, timers and the device time all read it;
// nothing else reads the wall clock. Headless runs use a VirtualClock.
class Clock {
public:
    virtual ~Clock() = default;
    // Monotonic seconds since the clock started.
    virtual double seconds() const = 0;
    // Device time in epoch milliseconds.
    virtual double epochMs() const = 0;
};

// Time moves only when told to: exact and repeatable.
class VirtualClock final : public Clock {
public:
    explicit VirtualClock(double startEpochMs = 1767225600000.0) : m_epochStart(startEpochMs) {}
    double seconds() const override { return m_seconds; }
    double epochMs() const override { return m_epochStart + m_seconds * 1000.0 + m_epochShift; }
    void advance(double s) { m_seconds += s; }
    // Moves the device time only (the harness's `clock +SECONDS`).
    void shiftEpoch(double ms) { m_epochShift += ms; }

private:
    double m_seconds = 0;
    double m_epochStart;
    double m_epochShift = 0;
};

// Real time from the system's monotonic and calendar clocks.
class RealClock final : public Clock {
public:
    // startEpochMs < 0: the system's calendar time; otherwise the device time starts there.
    explicit RealClock(double startEpochMs = -1);
    double seconds() const override;
    double epochMs() const override;

private:
    std::int64_t m_startTicks;
    double m_epochStart;
};

}  // namespace rt
