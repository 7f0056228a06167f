#pragma once

#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <chrono>
#include <ctime>
#include <functional>
#include <string>
#include <vector>

namespace bench {

// CPU seconds of the calling thread (the main thread's share, without the driver's workers).
inline double threadCpuSeconds() {
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) / 1e9;
}

// The window's colours (alpha left out: the window shows none), rows as GL stores them.
inline std::vector<std::uint8_t> windowRgb(int w, int h) {
    std::vector<std::uint8_t> px(static_cast<std::size_t>(w) * h * 4);
    glFinish();
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, px.data());
    for (std::size_t i = 3; i < px.size(); i += 4) px[i] = 0;
    return px;
}

inline long differingPixels(const std::vector<std::uint8_t>& a, const std::vector<std::uint8_t>& b) {
    if (a.size() != b.size()) return -1;
    long n = 0;
    for (std::size_t i = 0; i < a.size(); i += 4)
        n += a[i] != b[i] || a[i + 1] != b[i + 1] || a[i + 2] != b[i + 2] ? 1 : 0;
    return n;
}

// Draws a, then b, each read back from the window: false (and the benchmark failed) when
// they are not the same picture. Counter: differing_pixels.
inline bool samePictures(benchmark::State& state, const std::function<void()>& a, const std::function<void()>& b, int w,
                         int h) {
    a();
    const auto first = windowRgb(w, h);
    b();
    const long d = differingPixels(first, windowRgb(w, h));
    state.counters["differing_pixels"] = static_cast<double>(d);
    if (d == 0) return true;
    state.SkipWithError(("the floor draws another picture: " + std::to_string(d) + " pixels differ").c_str());
    return false;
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
