// Start-up of the real executable, headless, with the default content: from process start
// to the main menu ready with the gates open (the script's until-ready), then the run ends.
// Reports the CPU time (user + system) and the peak resident memory of that process.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

namespace fs = std::filesystem;

// The castle executable beside the bench folder (build/bench/castle_bench -> build/castle),
// or CASTLE_BINARY.
fs::path castleBinary() {
    if (const char* env = std::getenv("CASTLE_BINARY")) return env;
    std::error_code ec;
    const fs::path self = fs::read_symlink("/proc/self/exe", ec);
    return self.parent_path().parent_path() / "castle";
}

struct Child {
    bool ok = false;
    double wallSeconds = 0;
    double cpuSeconds = 0;
    double maxRssMiB = 0;
};

Child runOnce(const fs::path& binary, const fs::path& script, const fs::path& home, const char* platform) {
    Child result;
    const auto start = std::chrono::steady_clock::now();
    const pid_t pid = fork();
    if (pid < 0) return result;
    if (pid == 0) {
        // Quiet: the content warnings are not what is measured.
        const int devnull = ::open("/dev/null", O_WRONLY);
        if (devnull >= 0) {
            dup2(devnull, 1);
            dup2(devnull, 2);
        }
        execl(binary.c_str(), binary.c_str(), "--headless", "--platform", platform, "--home", home.c_str(), "--script",
              script.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    int status = 0;
    rusage usage{};
    if (wait4(pid, &status, 0, &usage) != pid) return result;
    result.wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    result.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    result.cpuSeconds = static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
                        static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
    result.maxRssMiB = static_cast<double>(usage.ru_maxrss) / 1024.0;  // kilobytes on Linux
    return result;
}

void startup(benchmark::State& state, const char* platform) {
    const fs::path binary = castleBinary();
    if (!fs::exists(binary)) {
        state.SkipWithError(("no castle executable at " + binary.string()).c_str());
        return;
    }
    const fs::path dir = fs::temp_directory_path() / ("castle-startup-bench-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    const fs::path script = dir / "startup.txt";
    std::ofstream(script) << "until-ready 120\nexpect-screen MainMenuScreen\n";
    double cpu = 0, rss = 0;
    for (auto _ : state) {
        // A fresh private storage each run: the first start of a new player.
        fs::remove_all(dir / "home");
        const Child c = runOnce(binary, script, dir / "home", platform);
        if (!c.ok) {
            state.SkipWithError("the start-up script failed");
            break;
        }
        state.SetIterationTime(c.wallSeconds);
        cpu += c.cpuSeconds;
        rss = std::max(rss, c.maxRssMiB);
    }
    const double n = static_cast<double>(std::max<benchmark::IterationCount>(1, state.iterations()));
    state.counters["cpu_s"] = cpu / n;
    state.counters["peak_rss_MiB"] = rss;
    fs::remove_all(dir);
}

void BM_StartupToMainMenuDesktop(benchmark::State& state) { startup(state, "desktop"); }
void BM_StartupToMainMenuMobile(benchmark::State& state) { startup(state, "mobile"); }

BENCHMARK(BM_StartupToMainMenuDesktop)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_StartupToMainMenuMobile)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
