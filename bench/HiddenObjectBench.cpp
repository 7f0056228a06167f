// The heaviest hidden-object frame (a night play with fires and the spotlight, every layer of
// the pack shown, the scene zoomed to 2) against plain GL replaying what the frame draws, with
// the fewest draw calls; and a scene's load against decoding its files, with the memory it
// keeps against its decoded bytes.
#include "FloorPair.h"

#include "game/base/Game.h"
#include "game/hiddenobject/HOClass.h"
#include "game/hiddenobject/HOEffect.h"
#include "game/screens/HiddenObjectScreen.h"
#include "game/screens/MainMenuScreen.h"
#include "runtime/assets/AssetStore.h"
#include "runtime/core/TaskQueue.h"
#include "runtime/display/Container.h"
#include "runtime/render/Bitmap.h"
#include "runtime/xml/XmlDocument.h"

#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <fstream>
#include <set>
#include <sstream>
#include <thread>

namespace {

using bench::BootedGame;
namespace fs = std::filesystem;

constexpr const char* kNightPlay =
    "until-ready 60\n"
    "expect-screen MainMenuScreen\n"
    "ho-start Ni 1\n"
    "frames 300\n"
    "tap 512 300\n"
    "until-screen HiddenObjectScreen 20\n"
    "wait 3\n";

// Back to the title screen, where every screen benchmark starts.
void backToTitle(BootedGame& game) {
    if (auto* g = game::Global::find(); g && g->_game)
        g->_game->fadeToScreen(&game::Screens::getInstance().get<game::MainMenuScreen>());
    game.script("until-screen MainMenuScreen 30\nuntil-ready 60\n");
}

game::HiddenObjectScreen& hoScreen() { return game::Screens::getInstance().get<game::HiddenObjectScreen>(); }

// Goals: under 0.9 of the floor drawing the old way (ratio), at most 1.2 of the floor drawing
// straight as the game does (straight_ratio). Counters: those of bench::gameAgainstFloor.
void BM_HeaviestHiddenObjectFrameVsPlainGl(benchmark::State& state) {
    BootedGame* game = bench::booted();
    if (!game) {
        state.SkipWithError("the game did not start");
        return;
    }
    if (!game->script(kNightPlay) || !hoScreen()._HOClass) {
        state.SkipWithError("the night play did not start");
        backToTitle(*game);
        return;
    }
    game::HOClass& engine = *hoScreen()._HOClass;
    // The fires of the gate on top of the night (no play has both; this frame is the bound).
    game::HOOptions& o = game::HOClass::options();
    o.nightMode = false;
    game::HOEffect fires(engine, 1);
    o.nightMode = true;
    rt::Container& scene = *engine.zoomContainer;
    for (int i = 0; i < scene.numChildren(); ++i) scene.childAt(i)->setVisible(true);
    scene.setScale(2);
    scene.setPivot(612, 300);
    scene.setPosition(612, 300);
    engine.torchPosition = {300, 200};
    game->script("frames 60\n");  // the fires burn up to their steady state

    bench::gameAgainstFloor(state, *game, bench::record(*game));
    fires.dispose();
    backToTitle(*game);
}
BENCHMARK(BM_HeaviestHiddenObjectFrameVsPlainGl)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// Every file the Castle Gate play (pack A) opens as its screen loads, as a trace of the
// executable lists them: the scene, the screen's own atlas and layout, the item pictures,
// the particles and the spotlight.
std::vector<fs::path> sceneFiles() {
    game::Global& g = game::Global::getInstance();
    const std::string hd = g.graphicsPath;
    const std::string stem = hd + "ho/Castle Gate";
    std::vector<fs::path> files;
    for (const std::string& f :
         {stem + "_BG" + g.jpgExtension, stem + "_A" + g.pngExtension, stem + "_data_A.xml", stem + "_A.xml",
          hd + "particle/hint_ps_tex.png", hd + "particle/hint_ps.xml", std::string("data/graphic/oval.png"),
          hd + "particle/api.xml", hd + "particle/circle_tex.png", hd + "items.png", hd + "items.xml",
          hd + "particle/star_ps.xml", hd + "particle/star_ps_tex.png", hd + "HiddenObjectScreen.png",
          hd + "HiddenObjectScreen.xml", std::string("data/UI/HiddenObjectScreenPos.xml")})
        files.push_back(g.contentPath(f));
    return files;
}

// The bytes of pixels a loaded store holds, each texture counted once.
double storeBytes(const rt::AssetStore& store) {
    std::set<const rt::Texture*> roots;
    for (const rt::TexturePtr& t : store.getTextures())
        if (t) roots.insert(&t->root());
    for (const std::string& name : store.getXmlNames())
        if (auto atlas = store.getTextureAtlas(name); atlas && atlas->texture())
            roots.insert(&atlas->texture()->root());
    double bytes = 0;
    for (const rt::Texture* t : roots) bytes += static_cast<double>(t->pixelWidth()) * t->pixelHeight() * 4;
    return bytes;
}

// Counters: milliseconds of the asset store's load (decode on its worker, upload on the main
// thread) and of decoding the same files on one thread, the main thread's CPU of both, and the
// bytes of pixels the loaded scene keeps against those its files decode to.
void BM_SceneLoadVsDecodingItsFiles(benchmark::State& state) {
    BootedGame* game = bench::booted();
    if (!game) {
        state.SkipWithError("the game did not start");
        return;
    }
    const std::vector<fs::path> files = sceneFiles();
    for (const fs::path& f : files)
        if (!fs::exists(f)) {
            state.SkipWithError(("the scene content is not generated: no " + f.string()).c_str());
            return;
        }
    double loadWall = 0, loadCpu = 0, decodeWall = 0, decodeCpu = 0, decoded = 0, kept = 0;
    for (auto _ : state) {
        auto t0 = std::chrono::steady_clock::now();
        double c0 = bench::threadCpuSeconds();
        {
            rt::AssetStore store;
            store.enqueue(files);
            bool done = false;
            store.loadQueue([](double) {}, [&] { done = true; });
            while (!done) {
                if (rt::TaskQueue::main().drain() == 0) std::this_thread::sleep_for(std::chrono::microseconds(100));
            }
            glFinish();
            loadCpu += bench::threadCpuSeconds() - c0;
            loadWall += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
            kept += storeBytes(store);
        }
        t0 = std::chrono::steady_clock::now();
        c0 = bench::threadCpuSeconds();
        double bytes = 0;
        for (const fs::path& f : files) {
            if (f.extension() == ".xml") {
                std::stringstream ss;
                ss << std::ifstream(f).rdbuf();
                benchmark::DoNotOptimize(rt::XmlDocument::parse(ss.str()));
            } else if (auto b = rt::Bitmap::load(f)) {
                bytes += static_cast<double>(b->rgba.size());
            }
        }
        decodeCpu += bench::threadCpuSeconds() - c0;
        decodeWall += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        decoded += bytes;
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["files"] = static_cast<double>(files.size());
    state.counters["load_ms"] = loadWall / n * 1000;
    state.counters["decode_ms"] = decodeWall / n * 1000;
    state.counters["load_cpu_ms"] = loadCpu / n * 1000;
    state.counters["decode_cpu_ms"] = decodeCpu / n * 1000;
    state.counters["ratio"] = decodeWall > 0 ? loadWall / decodeWall : 0;
    state.counters["decoded_MiB"] = decoded / n / (1024 * 1024);
    state.counters["kept_MiB"] = kept / n / (1024 * 1024);
    state.counters["kept_ratio"] = decoded > 0 ? kept / decoded : 0;
}
BENCHMARK(BM_SceneLoadVsDecodingItsFiles)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
