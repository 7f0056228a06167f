/*
 * Takes the game from the command line to its exit status. run builds the app, harness, display,
 * renderer, audio, network and services, then reads settings.xml asynchronously and steps frames
 * until startGame has succeeded or start-up has ended. startGame applies the settings, picks
 * desktop mode, texture size and encryption, initialises Global with them and puts the root
 * display on the stage. A script, a frame count or the interactive loop then drives the game, and
 * requested dumps are written before the game state is torn down.
 */
#include "game/base/Main.h"

#include "game/DebugProfiles.h"
#include "game/TGlobalClass.h"
#include "game/base/Game.h"
#include "game/base/Global.h"
#include "game/base/MonkeyHarness.h"
#include "game/base/RandomScript.h"
#include "game/base/ResetAllState.h"
#include "game/base/SaveHarness.h"
#include "game/base/ScreenBase.h"
#include "game/base/Screens.h"
#include "game/base/ScriptHelp.h"
#include "game/base/ShellHarness.h"
#include "game/base/TSettings.h"
#include "game/base/gameEngine.h"
#include "game/hiddenobject/HOHarness.h"
#include "game/managers/EconomyHarness.h"
#include "game/managers/ItemManagerHarness.h"
#include "game/managers/QuestManager.h"
#include "game/managers/TutorialHarness.h"
#include "game/minigames/PlumberHarness.h"
#include "game/minigames/PuzzleHarness.h"
#include "game/utilities/WrapperClass.h"
#include "game/utilities/WrapperHarness.h"
#include "game/windows/AllScreen/WindowHarness.h"
#include "game/windows/HiddenObjectScreen/HOWindowHarness.h"
#include "game/windows/Macth3HexScreen/Match3HexHarness.h"
#include "runtime/app/App.h"
#include "runtime/audio/AudioSystem.h"
#include "runtime/core/Log.h"
#include "runtime/display/DisplayHarness.h"
#include "runtime/display/DisplaySystem.h"
#include "runtime/files/Files.h"
#include "runtime/files/Paths.h"
#include "runtime/harness/Harness.h"
#include "runtime/net/CurlHttpClient.h"
#include "runtime/render/Renderer.h"
#include "runtime/services/ServiceCommands.h"
#include "runtime/services/Services.h"
#include "runtime/text/TextInputOverlay.h"

#include <cstdio>
#include <optional>
#include <string>

namespace game {
namespace {

rt::Json settingsJson() {
    rt::Json j = rt::Json::object();
    // The table holds pointers to the settings, and it is read anew at each call, so a dump shows
    // the values of that moment, including a publisher overridden by an option.
    const std::pair<const char*, const std::string*> fields[] = {
        {"Name", &TSettings::Name},
        {"Version", &TSettings::Version},
        {"packageName", &TSettings::packageName},
        {"textureSize", &TSettings::textureSize},
        {"embedAssets", &TSettings::embedAssets},
        {"encryptAssets", &TSettings::encryptAssets},
        {"handleDeactivate", &TSettings::handleDeactivate},
        {"platform", &TSettings::platform},
        {"publisher", &TSettings::publisher},
        {"networkAds", &TSettings::networkAds},
        {"externalAds", &TSettings::externalAds},
        {"showStats", &TSettings::showStats},
        {"trainingMode", &TSettings::trainingMode},
        {"devName", &TSettings::devName},
        {"devWeb", &TSettings::devWeb},
        {"devSupport", &TSettings::devSupport},
        {"remoteSettingsUrl", &TSettings::remoteSettingsUrl},
        {"serverClockUrl", &TSettings::serverClockUrl},
    };
    for (const auto& [name, value] : fields) j.set(name, *value);
    j.set("testingMode", TSettings::testingMode);
    j.set("debugMode", TSettings::debugMode);
    return j;
}

// Uses find() so that taking a dump does not create the service object; without one the section is
// an empty object.
rt::Json globalJson() {
    rt::Json j = rt::Json::object();
    auto* g = Global::find();
    if (!g) return j;
    j.set("firstInit", g->firstInit);
    j.set("graphicsPath", g->graphicsPath);
    j.set("soundsPath", g->soundsPath);
    j.set("scale", static_cast<double>(g->scale));
    j.set("pngExtension", g->pngExtension);
    j.set("jpgExtension", g->jpgExtension);
    j.set("MuteMusic", g->MuteMusic());
    j.set("MuteSound", g->MuteSound());
    j.set("_onFade", g->_onFade());
    j.set("publisher", WrapperClass::Publisher);
    return j;
}

// The engine's current screen may be null, as before the first screen starts. Class and id then
// hold a default Json and ready is false, but currentSceneID is still written.
rt::Json screenJson() {
    rt::Json j = rt::Json::object();
    ScreenBase* s = gameEngine::getInstance()._currentScreen;
    j.set("class", s ? rt::Json(s->className()) : rt::Json());
    j.set("id", s ? rt::Json(toInt(s->id)) : rt::Json());
    j.set("ready", s ? s->ready : false);
    j.set("currentSceneID", toInt(Screens::currentSceneID));
    return j;
}

}  // namespace

// "hd" and "sd" decide outright, and unknown text means sd. With "all" the width must exceed 1024:
// a window 1280 wide gets hd, one of exactly 1024 gets sd.
bool Main::chooseHd(const std::string& textureSize, int nativeStageWidth) {
    if (textureSize == "hd") return true;
    if (textureSize == "sd") return false;
    if (textureSize == "all") return nativeStageWidth > 1024;
    return false;
}

bool Main::isDesktop(const std::string& platformOverride) {
    if (platformOverride == "desktop") return true;
    if (platformOverride == "mobile") return false;
    return true;  // this build runs on desktop operating systems
}

// The sections are registered as functions, evaluated when a dump is taken, so this can run before
// the game has started.
void Main::installHarness(rt::harness::Harness& harness) {
    harness.setStateSection("TSettings", settingsJson);
    harness.setStateSection("Global", globalJson);
    harness.setStateSection("screen", screenJson);
    installSaveHarness(harness);
    installWindowHarness(harness);
    installShellHarness(harness);
    installHOHarness(harness);
    installMatch3HexHarness(harness);
    RandomScript::install(harness);
    installHOWindowHarness(harness);
    installPuzzleHarness(harness);
    installPlumberHarness(harness);
    installMonkeyHarness(harness);
    installEconomyHarness(harness);
    installWrapperHarness(harness);
    installTutorialHarness(harness);
    installItemManagerHarness(harness);
    // Global and its quest manager are looked up at dump time, since neither need exist when the
    // section is installed.
    harness.setStateSection("QuestManager", [] {
        auto* g = Global::find();
        return g && g->questManager ? g->questManager->stateJson() : rt::Json();
    });
    describeGameCommands(harness);
}

// Returns false when the settings do not parse, with the reason in error; nothing else has been
// started by then. Everything after that point counts as success, even when there is no display to
// start on.
bool Main::startGame(rt::App& app, const std::string& settingsText, std::string& error) {
    // The settings (with the publisher) before the facade starts; an option may override it.
    if (!TSettings::readXML(settingsText, &error)) return false;
    // The assignment runs right to left, so the option reaches TSettings first and then
    // WrapperClass, and both hold the same publisher before Initialize is called.
    if (!app.options().publisher.empty()) WrapperClass::Publisher = TSettings::publisher = app.options().publisher;
    TSettings::initSetting();
    WrapperClass::Initialize();

    // Desktop switch, texture size and encryption before Global.init.
    const bool desktop = isDesktop(app.options().platform);
    TGlobalClass::applyDesktop(desktop);
    const bool hd = chooseHd(TSettings::textureSize, app.viewport().windowWidth);
    const bool encrypt = TSettings::isTrue(TSettings::encryptAssets);
    // The profile names must be known before init, because init restores the saves and with them
    // the last player's profile.
    DebugProfiles::configure(TSettings::debugProfileNames);

    Global& global = Global::getInstance();
    global.storageFolder = rt::Paths::resolve(app.options()).storageDir();
    global.init(hd, encrypt);
    // With the last profile loaded: purchases paid and never credited are consumed now.
    WrapperClass::consumePendingPurchases();
    // The root display on the stage starts the loading screen.
    if (auto* display = rt::DisplaySystem::find()) Game::startOn(display->stage());
    return true;
}

// Returns 2 for bad options, 1 when the window or the start-up fails, and otherwise the script's
// status or 0, raised to 1 by a later failure. The systems are locals that attach to app, so app
// is declared before them and destroyed after them.
int Main::run(int argc, char** argv) {
    std::string error;
    auto options = rt::Options::parse(argc, argv, error);
    if (!options) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 2;
    }
    // Must be set before the App is built from the options, so that asking for help opens no
    // visible window.
    if (options->scriptHelp) options->headless = true;
    rt::App app(*options);
    if (!app.openWindow()) {
        std::fprintf(stderr, "%s: the window could not open (see above)%s\n", options->productName.c_str(),
                     options->headless ? "" : "; try --headless");
        return 1;
    }
    rt::harness::Harness harness(app);
    rt::DisplaySystem display;
    display.connect(app);
    rt::installDisplayHarness(harness, display.stage());
    auto renderer = rt::Renderer::create();
    rt::Connection drawing;
    // The run goes on without a renderer; it then has no drawing and no screenshotter. The
    // connection is declared outside this block so that it lasts until run returns.
    if (renderer) {
        drawing = renderer->attach(app, display);
        renderer->installScreenshotter(harness);
    }
    // Native text fields above the stage (after the renderer, so their sprites go first).
    rt::TextInputOverlay textInputs;
    textInputs.connect(app);
    textInputs.installHarness(harness);
    rt::audio::AudioSystem audio(app, rt::audio::AudioSystem::modeFor(*options));
    // The section refers to the local audio system, which is destroyed before the harness, so
    // state dumps have to be taken within run.
    harness.setStateSection("sounds", [&audio] { return audio.stateJson(); });
    rt::net::CurlHttpClient http(options->productName);
    http.attach(app);
    auto services = rt::services::Services::create(*options);
    rt::services::installHarnessCommands(harness, *services);
    installHarness(harness);
    // The help is printed after the commands are installed, so that it covers them, and before any
    // folder is made or settings file read.
    if (options->scriptHelp) {
        std::fputs(harness.scriptHelp().c_str(), stdout);
        return 0;
    }

    const rt::Paths paths = rt::Paths::resolve(*options);
    // A failure here is a warning, not an end: the run continues.
    if (!paths.createFolders()) rt::Log::warning("the storage or documents folder could not be made");

    // The settings file arrives in a later frame; nothing else starts before it.
    Global::getInstance();
    int status = 0;
    bool started = false;
    const auto settingsFile = paths.appDir() / "settings.xml";
    // The callback works on run's own locals by reference. It reports back through started on
    // success, or through status and a quit request on failure; why holds either the read error or
    // the parse error.
    rt::files::readTextAsync(settingsFile, [&](rt::files::TextResult result) {
        std::string why;
        if (!result.ok()) {
            why = result.error;
        } else if (startGame(app, result.text, why)) {
            started = true;
            return;
        }
        std::fprintf(stderr, "castle: cannot start: %s: %s\n", settingsFile.string().c_str(), why.c_str());
        status = 1;
        app.requestQuit();
    });
    // Start-up first, so a script begins with the game started.
    while (!started && status == 0 && !app.quitRequested()) app.step();

    // The order sets the precedence: a script beats a frame count, and a frame count applies to
    // windowed runs too. A headless run with neither stops after 60 frames, since nobody could
    // close it.
    if (status == 0 && app.failure().empty()) {
        if (!options->script.empty()) {
            status = harness.runScript(options->script);
        } else if (options->frames) {
            harness.runFrames(*options->frames);
        } else if (options->headless) {
            harness.runFrames(60);
        } else {
            app.run();
        }
        // The files are written before resetAllState, while the display tree and the game's
        // services still exist. An exception skips the remaining files, and a status the script
        // already set to nonzero is kept.
        try {
            if (!options->screenshot.empty()) harness.writeScreenshot(options->screenshot);
            if (!options->dumpTree.empty()) harness.writeJson(options->dumpTree, harness.treeDump());
            if (!options->dumpState.empty()) harness.writeJson(options->dumpState, harness.stateDump());
        } catch (const std::exception& e) {
            std::fprintf(stderr, "castle: %s\n", e.what());
            if (status == 0) status = 1;
        }
    }
    if (!app.failure().empty() && status == 0) status = 1;  // already said on standard error
    // The game's services go before the runtime they stand on.
    resetAllState();
    // The stage is emptied while the display, renderer and audio are still alive; those locals go
    // when run returns, in reverse order of their declaration.
    display.stage().removeAll(true);
    return status;
}

}  // namespace game
