// Start-up of the real executable, headless, with the default content: from process start
// to the main menu ready with the gates open (the script's until-ready), then the run ends.
// Reports the CPU time (user + system) of that process and of its main thread, and the peak
// resident memory; and the same for a baseline child that does the whole of start-up's work on
// one thread and nothing else (see baseline()).
#include "runtime/platform/Window.h"
#include "runtime/render/Bitmap.h"
#include "runtime/render/Texture.h"

#include "runtime/xml/XmlDocument.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <SDL_ttf.h>
#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// The castle executable beside the bench folder (build/bench/castle_bench -> build/castle),
// or CASTLE_BINARY.
fs::path castleBinary() {
    // The variable is taken as given, and startup() tests whether the file exists. With the
    // error_code overload a failed read of the link does not throw: self stays empty and the
    // result is the relative path "castle", looked up from the working directory.
    if (const char* env = std::getenv("CASTLE_BINARY")) return env;
    std::error_code ec;
    const fs::path self = fs::read_symlink("/proc/self/exe", ec);
    return self.parent_path().parent_path() / "castle";
}

// What one finished child process cost. ok stays false and the numbers stay 0 when fork or wait4
// fails, so look at ok before using them. cpuSeconds covers the whole process,
// mainThreadCpuSeconds its first thread alone.
struct Child {
    bool ok = false;
    double wallSeconds = 0;
    double cpuSeconds = 0;
    double mainThreadCpuSeconds = 0;
    double maxRssMiB = 0;
};

// The CPU seconds of a finished child's main thread, read before it is reaped.
double mainThreadCpu(pid_t pid) {
    // On Linux the main thread's id equals the process id, hence pid twice in the path.
    std::ifstream in("/proc/" + std::to_string(pid) + "/task/" + std::to_string(pid) + "/stat");
    std::string stat((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The second field is the command name in parentheses, and that name may itself hold spaces or
    // a ')'. Searching for the last ')' gets past it whatever it holds, and close + 2 also skips
    // the space, so the first word read below is field 3.
    const auto close = stat.rfind(')');
    if (close == std::string::npos) return 0;
    std::istringstream fields(stat.substr(close + 2));
    std::string f;
    double utime = 0, stime = 0;
    // i is the field number as proc(5) counts it, from 1: user time is field 14 and system time
    // field 15, both in clock ticks. Text that ends early leaves the missing one at 0.
    for (int i = 3; i <= 15 && fields >> f; ++i) {
        if (i == 14) utime = std::stod(f);
        if (i == 15) stime = std::stod(f);
    }
    // Ticks to seconds: at 100 ticks a second, utime 150 and stime 50 give 2.0.
    return (utime + stime) / static_cast<double>(sysconf(_SC_CLK_TCK));
}

// Waits for the child in two steps, because its thread times must be read after it has ended but
// before it is reaped. start is taken by the caller before fork, so the wall time includes
// creating the process.
Child waitFor(pid_t pid, std::chrono::steady_clock::time_point start) {
    Child result;
    siginfo_t info{};
    // WNOWAIT leaves the ended child as a zombie, whose /proc entry can still be read; after wait4
    // it would be gone. If waitid fails, the main thread's time stays 0 and the rest is still
    // collected.
    if (waitid(P_PID, static_cast<id_t>(pid), &info, WEXITED | WNOWAIT) == 0)
        result.mainThreadCpuSeconds = mainThreadCpu(pid);
    int status = 0;
    rusage usage{};
    // Reaps the child and returns the usage of this child, where getrusage(RUSAGE_CHILDREN) would
    // add up the children of earlier iterations too.
    if (wait4(pid, &status, 0, &usage) != pid) return result;
    result.wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    // A child ended by a signal, or one that exits with any code but 0, counts as failed.
    result.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    // Whole seconds and microseconds are summed apart: 1 s 700000 us of user time and 0 s 500000
    // us of system time give 1 + 1.2 = 2.2.
    result.cpuSeconds = static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
                        static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
    result.maxRssMiB = static_cast<double>(usage.ru_maxrss) / 1024.0;  // kilobytes on Linux
    return result;
}

// Starts the executable in a child with the script and its own home folder, and measures it
// through waitFor(). The clock starts before fork, so loading the program is part of the wall
// time.
Child runOnce(const fs::path& binary, const fs::path& script, const fs::path& home, const char* platform) {
    Child result;
    const auto start = std::chrono::steady_clock::now();
    const pid_t pid = fork();
    if (pid < 0) return result;
    if (pid == 0) {
        // Quiet: the content warnings are not what is measured.
        const int devnull = ::open("/dev/null", O_WRONLY);
        // Both output streams go to the null device; if it cannot be opened, the child runs with
        // the bench's own output.
        if (devnull >= 0) {
            dup2(devnull, 1);
            dup2(devnull, 2);
        }
        execl(binary.c_str(), binary.c_str(), "--headless", "--platform", platform, "--home", home.c_str(), "--script",
              script.c_str(), static_cast<char*>(nullptr));
        // Reached only when execl fails. _exit ends the copy without running the bench's exit
        // handlers or flushing its buffered output a second time, and 127 makes waitFor() report
        // ok as false.
        _exit(127);
    }
    return waitFor(pid, start);
}

// The content folder the executable reads (beside it, else the source tree's).
fs::path contentFolder(const fs::path& binary) {
    // First match wins: the variable, then a data folder beside the executable, then the source
    // tree fixed at compile time.
    if (const char* env = std::getenv("CASTLE_DATA")) return env;
    if (fs::is_directory(binary.parent_path() / "data")) return binary.parent_path() / "data";
    return fs::path(CASTLE_SOURCE_DIR) / "data";
}

// The files start-up opens (as a trace of the executable lists them), besides the sounds.
constexpr const char* kStartupPictures[] = {"branding/splash_1.jpg",
                                            "branding/splash_2.png",
                                            "fonts/brady.png",
                                            "fonts/bradyedit.png",
                                            "graphic/hd/window.png",
                                            "graphic/hd/gate_BG.jpg",
                                            "graphic/hd/logo.png",
                                            "graphic/hd/title/shimmer.png",
                                            "graphic/hd/conversation/willy.png",
                                            "graphic/hd/conversation/edward.png",
                                            "graphic/hd/conversation/eville.png",
                                            "graphic/hd/MainMenuScreen.png",
                                            "graphic/hd/MainMenuScreen_BG.jpg"};
// baseline() parses the .xml names; the .csv and .fnt ones it reads whole and does not parse.
constexpr const char* kStartupTexts[] = {"settings.xml",
                                         "fonts.xml",
                                         "EnglishText.csv",
                                         "Achievements.xml",
                                         "DecorPos.xml",
                                         "Item_Collection.xml",
                                         "Item_Craft.xml",
                                         "Level_Reward.xml",
                                         "SceneInfo.xml",
                                         "Trade.xml",
                                         "UI/MainMenuScreenPos.xml",
                                         "Vallor_Decor.xml",
                                         "Vallor_Dialogs_PC.xml",
                                         "Vallor_Events.xml",
                                         "Vallor_Quests_PC.xml",
                                         "Vallor_TipsFacts_PC.xml",
                                         "fonts/brady.fnt",
                                         "fonts/bradyedit.fnt",
                                         "graphic/hd/MainMenuScreen.xml",
                                         "graphic/hd/window.xml",
                                         "graphic/hd/conversation/edward.xml",
                                         "graphic/hd/conversation/edwardsk.xml",
                                         "graphic/hd/conversation/eville.xml",
                                         "graphic/hd/conversation/evillesk.xml",
                                         "graphic/hd/conversation/willy.xml",
                                         "graphic/hd/conversation/willysk.xml"};

// The baseline child: the complete work of start-up on one thread and nothing else: the GL
// context, the mixer and every effect decoded (music opened as streams), every picture
// decoded, premultiplied and uploaded, every XML table parsed, and a page of glyphs drawn and
// uploaded from each vector font the text fields name.
int baseline(const fs::path& data) {
    // SDL reads the driver names when it starts a subsystem, so both are set before the window and
    // the audio. The 0 keeps a video driver the caller has already chosen; the 1 forces the dummy
    // audio driver over any other.
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
    auto window = rt::Window::create("baseline", 1024, 600, true);
    // The exit codes tell the stages apart: 3 for window or audio, 5 for the font library, 4 for
    // work that came out empty. The mixer must be open before the sounds load, because Mix_LoadWAV
    // converts samples to the format opened here.
    if (!window || SDL_InitSubSystem(SDL_INIT_AUDIO) != 0 || Mix_OpenAudio(22050, AUDIO_S16SYS, 2, 512) != 0) return 3;
    std::vector<Mix_Chunk*> chunks;
    std::vector<Mix_Music*> music;
    std::vector<fs::path> sounds;
    for (const auto& e : fs::directory_iterator(data / "sounds")) sounds.push_back(e.path());
    // A directory is listed in no particular order; sorting gives the same loading order in each
    // run.
    std::sort(sounds.begin(), sounds.end());
    for (const auto& f : sounds) {
        // rfind with position 0 can match only at the start, so this is a prefix test.
        if (f.filename().string().rfind("BGM_", 0) == 0)
            music.push_back(Mix_LoadMUS(f.c_str()));
        else
            chunks.push_back(Mix_LoadWAV(f.c_str()));
    }
    std::vector<rt::TexturePtr> textures;
    auto upload = [&textures](rt::Bitmap& b) {
        // premultiply changes the bitmap's bytes in place, so it has to run before the upload, and
        // the caller's bitmap is altered afterwards. Its result selects the last argument of the
        // upload.
        const bool opaque = rt::Texture::premultiply(b.rgba.data(), static_cast<std::size_t>(b.width) * b.height);
        textures.push_back(rt::Texture::fromPremultiplied(b.width, b.height, b.rgba.data(), 1, false, opaque ? 1 : 0));
    };
    for (const char* name : kStartupPictures)
        if (auto b = rt::Bitmap::load(data / name)) upload(*b);
    // Counts the XML files that parse and the other files that are not empty; a missing .csv or
    // .fnt reads as empty text and adds 0.
    int parsed = 0;
    for (const char* name : kStartupTexts) {
        std::ifstream in(data / name, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        if (fs::path(name).extension() == ".xml")
            parsed += rt::XmlDocument::parse(text.str()) ? 1 : 0;
        else
            parsed += text.str().empty() ? 0 : 1;
    }
    if (TTF_Init() != 0) return 5;
    // Read a second time because the loop above keeps no document, and the font entries are needed
    // here.
    auto fonts = rt::XmlDocument::parse([&] {
        std::ifstream in(data / "fonts.xml");
        std::stringstream t;
        t << in.rdbuf();
        return t.str();
    }());
    int faces = 0;
    if (fonts)
        for (const auto& f : fonts->root().children("font")) {
            // A "vector" entry names its font in "file", any other kind in "source". Entries
            // without that attribute are skipped, and a relative name is taken from the content
            // folder.
            const std::string file(f.attribute(f.attribute("kind", "") == "vector" ? "file" : "source", ""));
            if (file.empty()) continue;
            const fs::path path = fs::path(file).is_absolute() ? fs::path(file) : data / file;
            TTF_Font* face = TTF_OpenFont(path.c_str(), 32);
            if (!face) continue;
            ++faces;
            SDL_Surface* page = TTF_RenderUTF8_Blended(
                face, "ABCDEFGHIJKLMNOPQRSTUVWXYZ abcdefghijklmnopqrstuvwxyz 0123456789 .,:;!?'()-+",
                {255, 255, 255, 255});
            // The rendered surface has another channel order, so it is converted to R, G, B, A
            // bytes before it goes into a Bitmap. A null page gives a null rgba and skips the
            // upload.
            if (SDL_Surface* rgba = page ? SDL_ConvertSurfaceFormat(page, SDL_PIXELFORMAT_RGBA32, 0) : nullptr) {
                rt::Bitmap b;
                b.width = rgba->w;
                b.height = rgba->h;
                b.rgba.resize(static_cast<std::size_t>(b.width) * b.height * 4);
                // Copied row by row because a surface's pitch may be larger than width * 4, while
                // the bitmap has no padding: at width 100, row 2 starts at byte 800 of the bitmap.
                for (int y = 0; y < b.height; ++y)
                    std::copy_n(
                        static_cast<const std::uint8_t*>(rgba->pixels) + static_cast<std::ptrdiff_t>(y) * rgba->pitch,
                        static_cast<std::size_t>(b.width) * 4,
                        b.rgba.data() + static_cast<std::size_t>(y) * b.width * 4);
                upload(b);
                SDL_FreeSurface(rgba);
            }
            if (page) SDL_FreeSurface(page);
            TTF_CloseFont(face);
        }
    // Waits until the GL has carried out the uploads, so that their cost falls within this child's
    // time.
    glFinish();
    // The whole chain of || is the condition of ?:, so one true test is enough for exit code 4.
    return chunks.empty() || textures.size() < std::size(kStartupPictures) || parsed == 0 || faces == 0 ? 4 : 0;
}

// Unlike runOnce() there is no exec: the child is a copy of the bench that runs baseline()
// directly, so its times include no program loading. _exit keeps it from returning into the
// benchmark loop.
Child runBaseline(const fs::path& data) {
    const auto start = std::chrono::steady_clock::now();
    const pid_t pid = fork();
    if (pid < 0) return {};
    if (pid == 0) _exit(baseline(data));
    return waitFor(pid, start);
}

// Runs the executable and then the baseline in each iteration, one after the other so that they do
// not compete for the processor. The executable's wall time is the benchmark's time; the rest goes
// into counters.
void startup(benchmark::State& state, const char* platform) {
    const fs::path binary = castleBinary();
    if (!fs::exists(binary)) {
        state.SkipWithError(("no castle executable at " + binary.string()).c_str());
        return;
    }
    // The process id keeps benches that run at the same time out of each other's folders.
    const fs::path dir = fs::temp_directory_path() / ("castle-startup-bench-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    const fs::path script = dir / "startup.txt";
    // The temporary stream closes at the end of this statement, so the script is on disk before a
    // child opens it.
    std::ofstream(script) << "until-ready 120\nexpect-screen MainMenuScreen\n";
    double cpu = 0, mainCpu = 0, rss = 0, baseCpu = 0, baseMainCpu = 0, baseWall = 0, wall = 0;
    for (auto _ : state) {
        // A fresh private storage each run: the first start of a new player.
        fs::remove_all(dir / "home");
        const Child c = runOnce(binary, script, dir / "home", platform);
        const Child b = runBaseline(contentFolder(binary));
        // Leaving the benchmark loop early is allowed only after SkipWithError.
        if (!c.ok || !b.ok) {
            state.SkipWithError(!c.ok ? "the start-up script failed" : "the baseline failed");
            break;
        }
        state.SetIterationTime(c.wallSeconds);
        cpu += c.cpuSeconds;
        mainCpu += c.mainThreadCpuSeconds;
        wall += c.wallSeconds;
        rss = std::max(rss, c.maxRssMiB);
        baseCpu += b.cpuSeconds;
        baseMainCpu += b.mainThreadCpuSeconds;
        baseWall += b.wallSeconds;
    }
    // At least 1, so that the averages never divide by zero.
    const double n = static_cast<double>(std::max<benchmark::IterationCount>(1, state.iterations()));
    state.counters["cpu_s"] = cpu / n;
    state.counters["main_cpu_s"] = mainCpu / n;
    // The highest peak of the runs, not an average.
    state.counters["peak_rss_MiB"] = rss;
    state.counters["baseline_cpu_s"] = baseCpu / n;
    state.counters["baseline_main_cpu_s"] = baseMainCpu / n;
    // A ratio of the totals, not an average of ratios: 6 s against 4 s gives 1.5. A baseline total
    // of 0 gives 0 instead of a division by zero.
    state.counters["cpu_ratio"] = baseCpu > 0 ? cpu / baseCpu : 0;
    state.counters["main_cpu_ratio"] = baseMainCpu > 0 ? mainCpu / baseMainCpu : 0;
    state.counters["wall_ratio"] = baseWall > 0 ? wall / baseWall : 0;
    fs::remove_all(dir);
}

void BM_StartupToMainMenuDesktop(benchmark::State& state) { startup(state, "desktop"); }
void BM_StartupToMainMenuMobile(benchmark::State& state) { startup(state, "mobile"); }

// The work happens in child processes, which the library's own clock for this process does not
// charge, so the time comes from SetIterationTime. Iterations(5) fixes the number of runs instead
// of letting the library search for one.
BENCHMARK(BM_StartupToMainMenuDesktop)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_StartupToMainMenuMobile)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
