#include "game/base/Main.h"

#include "game/managers/WindowHarness.h"

#include "runtime/app/App.h"
#include "runtime/core/Log.h"
#include "runtime/harness/Harness.h"

#include <cstdio>
#include <string>

namespace game {

int Main::run(int argc, char** argv) {
    std::string error;
    auto options = rt::Options::parse(argc, argv, error);
    if (!options) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 2;
    }
    rt::App app(*options);
    if (!app.openWindow("Castle")) {
        std::fprintf(stderr, "castle: the window could not open (see above)%s\n",
                     options->headless ? "" : "; try --headless");
        return 1;
    }
    rt::harness::Harness harness(app);
    installWindowHarness(harness);

    int status = 0;
    if (!options->script.empty()) {
        status = harness.runScript(options->script);
    } else if (options->frames) {
        harness.runFrames(*options->frames);
    } else if (options->headless) {
        harness.runFrames(60);
    } else {
        app.run();
    }
    try {
        if (!options->screenshot.empty()) harness.writeScreenshot(options->screenshot);
        if (!options->dumpTree.empty()) harness.writeJson(options->dumpTree, harness.treeDump());
        if (!options->dumpState.empty()) harness.writeJson(options->dumpState, harness.stateDump());
    } catch (const std::exception& e) {
        std::fprintf(stderr, "castle: %s\n", e.what());
        if (status == 0) status = 1;
    }
    return status;
}

}  // namespace game
