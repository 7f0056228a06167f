/*
 * Measures what opening one sound file costs, first as a stream and then fully decoded. A
 * generated WAV is written to the temp folder, opened both ways in turn, and the process's
 * resident memory and a steady clock are read before, between and after. Each cost is therefore
 * the difference of two neighbouring readings, and the order of the steps matters.
 */
#include "runtime/app/App.h"
#include "runtime/audio/AudioSystem.h"

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace {
namespace fs = std::filesystem;

// Resident memory of this process, MiB.
double residentMiB() {
    long pages = 0, resident = 0;
    // The second field of statm is the resident size in pages, hence the scaling by the page size.
    std::ifstream("/proc/self/statm") >> pages >> resident;
    return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

// A track in the content's format: 22.05 kHz mono, 16 bits.
fs::path writeTrack(const fs::path& file, double seconds) {
    const auto frames = static_cast<std::uint32_t>(seconds * 22050);
    const std::uint32_t bytes = frames * 2;
    std::ofstream out(file, std::ios::binary);
    auto u32 = [&](std::uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](std::uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    out.write("RIFF", 4);
    // A RIFF size leaves out its own first 8 bytes: the header is 44 bytes, so 36 plus the samples
    // remain. For 180 seconds that is 3,969,000 frames and 7,938,000 bytes of samples.
    u32(36 + bytes);
    out.write("WAVEfmt ", 8);
    u32(16);
    u16(1);
    u16(1);
    u32(22050);
    u32(44100);
    u16(2);
    u16(16);
    out.write("data", 4);
    u32(bytes);
    // A sawtooth that wraps about every 125 samples and stays within 0 to 16383, so no value turns
    // negative as a signed sample.
    for (std::uint32_t i = 0; i < frames; ++i) u16(static_cast<std::uint16_t>((i * 131) & 0x3fff));
    return file;
}

// A three-minute music track opened as a stream against decoded whole, on the mixer of a
// device run (dummy driver). Counters: resident memory each adds and the milliseconds each
// takes (goal: the stream adds under 2 MiB).
void BM_MusicMemoryStreamedVsLoaded(benchmark::State& state) {
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    const fs::path file =
        writeTrack(fs::temp_directory_path() / ("music_bench_" + std::to_string(::getpid()) + ".wav"), 180);
    rt::Options o;
    o.headless = true;
    rt::App app(o);
    rt::audio::AudioSystem audio(app, rt::audio::AudioSystem::Mode::Device);
    double streamedMiB = 0, loadedMiB = 0, streamMs = 0, loadMs = 0;
    for (auto _ : state) {
        const double r0 = residentMiB();
        auto t0 = std::chrono::steady_clock::now();
        // Both sounds stay alive to the end of the pass, so the second difference is not lowered
        // by the stream being freed.
        auto streamed = audio.stream(file);
        auto t1 = std::chrono::steady_clock::now();
        const double r1 = residentMiB();
        auto loaded = audio.load(file);
        auto t2 = std::chrono::steady_clock::now();
        const double r2 = residentMiB();
        if (streamed->isNull() || loaded->isNull()) state.SkipWithError("the track did not open");
        benchmark::DoNotOptimize(streamed);
        benchmark::DoNotOptimize(loaded);
        streamedMiB = r1 - r0;
        loadedMiB = r2 - r1;
        streamMs = std::chrono::duration<double, std::milli>(t1 - t0).count();
        loadMs = std::chrono::duration<double, std::milli>(t2 - t1).count();
    }
    state.counters["streamed_MiB"] = streamedMiB;
    state.counters["loaded_MiB"] = loadedMiB;
    state.counters["stream_ms"] = streamMs;
    state.counters["load_ms"] = loadMs;
    fs::remove(file);
}
BENCHMARK(BM_MusicMemoryStreamedVsLoaded)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
