/*
 * Adds time elapsed on the steady clock to a calendar start fixed at construction, so later
 * changes to the system's calendar never make the device time jump.
 */
#include "runtime/core/Clock.h"

#include <chrono>

namespace rt {
namespace {
std::int64_t nowTicks() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}
}  // namespace

RealClock::RealClock(double startEpochMs) : m_startTicks(nowTicks()) {
    if (startEpochMs < 0) {
        m_epochStart = static_cast<double>(
            std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch())
                .count());
    } else {
        m_epochStart = startEpochMs;
    }
}

double RealClock::seconds() const { return static_cast<double>(nowTicks() - m_startTicks) * 1e-9; }

// With a start of 1000 ms, a reading 2.5 s later gives 3500.
double RealClock::epochMs() const { return m_epochStart + seconds() * 1000.0; }

}  // namespace rt
