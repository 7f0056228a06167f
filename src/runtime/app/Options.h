#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace rt {

// Command-line options of the executable (the headless harness among them).
struct Options {
    bool headless = false;
    std::filesystem::path dataDir;  // content (the application directory's data/)
    std::filesystem::path homeDir;  // private storage in home/storage, documents in home/documents
    std::uint64_t seed = 1;
    std::optional<double> clockMs;  // device time at start (epoch ms)
    std::string platform;           // "desktop", "mobile" or "" (the machine's own kind)
    std::string publisher;          // overrides the settings file when not empty
    std::string services;           // "sim" selects the simulated platform services
    int windowWidth = 1024;
    int windowHeight = 600;
    // Asked on the command line: --window keeps a windowed run (false), --fullscreen asks for full
    // screen (true); unset leaves the game's own start-up rule.
    std::optional<bool> fullScreen;
    std::filesystem::path script;
    std::optional<int> frames;
    std::filesystem::path screenshot;
    std::filesystem::path dumpTree;
    std::filesystem::path dumpState;
    bool scriptHelp = false;         // print the script reference and quit
    std::vector<std::string> extra;  // "--key value" pairs read by the subsystems (--audio)
    // The product's names: the folder of its private storage, its HTTP user agent and the
    // prefix of its start-up failure; the window's title.
    std::string productName = "castle";
    std::string windowTitle = "Castle";

    // Parses argv; on a bad or unknown option returns nullopt and fills error (the usage
    // text follows an unknown one).
    static std::optional<Options> parse(int argc, const char* const* argv, std::string& error);
    static const char* usage();
};

}  // namespace rt
