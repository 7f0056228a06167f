#pragma once

#include <string>

namespace rt {
class App;
struct Options;
namespace harness {
class Harness;
}
}  // namespace rt

namespace game {

// The application's entry: parses the options, opens the window (or the headless
// surface), reads the settings file and starts the game in the documented order, then
// runs the loop, the frame count or the script.
class Main {
public:
    static int run(int argc, char** argv);

    // The texture-size rule: "hd" and "sd" choose themselves; "all" chooses hd exactly
    // when the native stage is wider than 1024 pixels; anything else chooses sd.
    static bool chooseHd(const std::string& textureSize, int nativeStageWidth);
    // Whether this build runs as the desktop version ("desktop"/"mobile" override).
    static bool isDesktop(const std::string& platformOverride);

    // The steps of run() that a program booting the game in-process (the benchmarks) takes too.
    // Runs once the settings text has arrived; false stops the start-up.
    static bool startGame(rt::App& app, const std::string& settingsText, std::string& error);
    static void installHarness(rt::harness::Harness& harness);
};

}  // namespace game
