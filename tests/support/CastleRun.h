#pragma once

// Runs the real executable headless with a home folder of its own, as CI and scripted plays do.

#include <sys/wait.h>
#include <unistd.h>
#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

namespace testsupport {

struct CastleRun {
    int status = -1;
    std::string output;  // standard output and error together
};

// The game's leak check at exit can fail by itself (LeakSanitizer's tracer crashing); such
// a run is passed on to the test's own output, where the sanitizer run looks for it to run
// the test again.
inline void reportLeakTracerFault(const std::string& output) {
    for (const char* sign : {"LeakSanitizer has encountered a fatal error", "Tracer caught signal"})
        if (output.find(sign) != std::string::npos) std::fprintf(stderr, "castle: %s\n", sign);
}

// An empty folder for one test's files.
inline std::filesystem::path scenarioDir(const std::string& name) {
    auto dir = std::filesystem::temp_directory_path() / "castle-scenarios" / (name + "-" + std::to_string(getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir;
}

// castle --headless ARGS, standard output and error together.
inline CastleRun castle(const std::string& args) {
    const std::string cmd = std::string(CASTLE_BINARY) + " --headless " + args + " 2>&1";
    CastleRun r;
    FILE* p = popen(cmd.c_str(), "r");
    if (!p) return r;
    std::array<char, 512> buf{};
    while (fgets(buf.data(), buf.size(), p)) r.output += buf.data();
    const int raw = pclose(p);
    r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    if (r.status != 0) reportLeakTracerFault(r.output);
    return r;
}

inline CastleRun runCastle(const std::filesystem::path& home, const std::string& args) {
    return castle("--home " + home.string() + " " + args);
}

inline std::filesystem::path writeFile(const std::filesystem::path& file, const std::string& text) {
    std::ofstream(file) << text;
    return file;
}

}  // namespace testsupport
