#pragma once

#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <chrono>
#include <ctime>
#include <functional>
#include <string>

namespace bench {

// CPU seconds of the calling thread (the main thread's share, without the driver's workers).
inline double threadCpuSeconds() {
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) / 1e9;
}

// Times two ways of drawing the same frame in turn, each finished with glFinish, and
// reports the milliseconds and main-thread CPU milliseconds of each and their ratios.
class Pair {
public:
    Pair(std::string a, std::string b) : m_a(std::move(a)), m_b(std::move(b)) {}

    void run(benchmark::State& state, const std::function<void()>& a, const std::function<void()>& b) {
        a();
        b();
        glFinish();
        for (auto _ : state) {
            time(a, m_wallA, m_cpuA);
            time(b, m_wallB, m_cpuB);
        }
        const double n = static_cast<double>(state.iterations());
        state.counters[m_a + "_ms"] = m_wallA / n * 1000;
        state.counters[m_b + "_ms"] = m_wallB / n * 1000;
        state.counters[m_a + "_cpu_ms"] = m_cpuA / n * 1000;
        state.counters[m_b + "_cpu_ms"] = m_cpuB / n * 1000;
        state.counters["ratio"] = m_wallB > 0 ? m_wallA / m_wallB : 0;
        state.counters["cpu_ratio"] = m_cpuB > 0 ? m_cpuA / m_cpuB : 0;
    }

private:
    static void time(const std::function<void()>& f, double& wall, double& cpu) {
        const auto t0 = std::chrono::steady_clock::now();
        const double c0 = threadCpuSeconds();
        f();
        glFinish();
        cpu += threadCpuSeconds() - c0;
        wall += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    }

    std::string m_a, m_b;
    double m_wallA = 0, m_wallB = 0, m_cpuA = 0, m_cpuB = 0;
};

}  // namespace bench
