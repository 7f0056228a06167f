/*
 * Measures what the renderer's full frame path and the asset store cost on top of a bare minimum.
 * A frame benchmark takes the shared GL context, builds a scene, and wraps both ways of drawing it
 * in lambdas. bench::samePictures compares the two before bench::Pair times them, so a mismatch
 * ends the benchmark without numbers. The atlas benchmark keeps its own clock, because the load
 * finishes through a callback that needs the main task queue drained.
 */
#include "BenchGl.h"

#include "BenchPair.h"
#include "PlainGl.h"

#include "runtime/assets/AssetStore.h"
#include "runtime/core/Random.h"
#include "runtime/core/TaskQueue.h"
#include "runtime/display/Image.h"
#include "runtime/display/Stage.h"
#include "runtime/platform/Window.h"
#include "runtime/render/Renderer.h"
#include "runtime/render/TextureAtlas.h"

#include <benchmark/benchmark.h>
#include <epoxy/gl.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>

namespace {
namespace fs = std::filesystem;

// Also the quad count given to drawQuads, so SpriteScene::raw has to hold four vertices for each,
// 8,000 in all.
constexpr int kSprites = 2000;

using bench::Gl;

// 2,000 sprites of `size` by `size` (32: the usual; 4: fill-light, the per-quad cost alone)
// from a 256 by 256 atlas of 64 regions, scattered over the stage.
struct SpriteScene {
    rt::TextureAtlasPtr atlas;
    rt::StagePtr stage = rt::Stage::create();
    std::vector<rt::Vertex> raw;  // the same quads, ready for the raw batch call

    // Creates textures, so the benchmarks build a scene only after finding gl.renderer set.
    explicit SpriteScene(float size = 32) {
        std::vector<std::uint8_t> px(256 * 256 * 4);
        // i is a byte offset, four to a pixel and 1,024 to a row, so i / 1024 is the row. Every
        // fifth pixel gets alpha 0, which puts transparency inside each region.
        for (std::size_t i = 0; i < px.size(); i += 4) {
            px[i] = static_cast<std::uint8_t>(i * 7), px[i + 1] = static_cast<std::uint8_t>(i / 1024);
            px[i + 2] = 128, px[i + 3] = (i / 4) % 5 ? 255 : 0;
        }
        std::vector<rt::TextureAtlas::Region> regions;
        // Eight columns of eight 32-pixel cells fill the page: region 10 is column 2, row 1, at x
        // 64, y 32.
        for (int r = 0; r < 64; ++r)
            regions.push_back({"s" + std::to_string(r),
                               {static_cast<float>(r % 8 * 32), static_cast<float>(r / 8 * 32), 32, 32},
                               {}});
        atlas = rt::TextureAtlas::create(rt::Texture::fromPixels(256, 256, px.data()), regions);
        // The fixed seed gives every scene the same layout, so sizes and runs stay comparable.
        rt::Random rnd(7);
        for (int i = 0; i < kSprites; ++i) {
            auto img = rt::Image::create(atlas->getTexture("s" + std::to_string(i % 64)));
            img->setPosition(static_cast<float>(rnd.range(0, 1000)), static_cast<float>(rnd.range(0, 580)));
            // Regions are 32 pixels wide, so size 4 gives a scale of 0.125.
            img->setScale(size / 32);
            stage->addChild(img);
            const rt::Rect uv = img->texture()->uv();
            // Position is read back from the image, so the raw quads land exactly where the
            // display list puts the sprites.
            const float x = img->x(), y = img->y();
            // Corners go top left, top right, bottom right, bottom left. A sprite of 32 at (100,
            // 50) gives (100, 50), (132, 50), (132, 82), (100, 82).
            raw.push_back({x, y, uv.x, uv.y, 0xFFFFFFFF});
            raw.push_back({x + size, y, uv.x + uv.width, uv.y, 0xFFFFFFFF});
            raw.push_back({x + size, y + size, uv.x + uv.width, uv.y + uv.height, 0xFFFFFFFF});
            raw.push_back({x, y + size, uv.x, uv.y + uv.height, 0xFFFFFFFF});
        }
    }
};

// The display-list path against the raw batch call of the same quads (the painter's own
// lower bound). Counters: milliseconds and main-thread CPU of each, their ratios (goal: 1.3).
void BM_SpritesDisplayListVsRawBatch(benchmark::State& state) {
    Gl& gl = Gl::get();
    if (!gl.renderer) {
        state.SkipWithError("no GL context");
        return;
    }
    SpriteScene scene;
    const rt::Viewport vp{1024, 600};
    // All regions share this one page, which is why a single drawQuads call can cover every
    // sprite. The pointer owns nothing, so scene must outlive the lambdas.
    const rt::Texture* page = &scene.atlas->texture()->root();
    auto list = [&] { gl.renderer->renderFrame([&](rt::Painter& p) { scene.stage->renderFrame(p); }, vp); };
    auto raw = [&] {
        // Still goes through renderFrame, so its own work counts on both sides and the difference
        // is the stage's drawing against one batch call.
        gl.renderer->renderFrame(
            [&](rt::Painter&) {
                gl.renderer->painter().drawQuads(scene.raw.data(), kSprites, page, rt::BlendMode::Normal);
            },
            vp);
    };
    if (!bench::samePictures(state, list, raw, 1024, 600)) return;
    bench::Pair pair("list", "raw");
    pair.run(state, list, raw);
    state.counters["draw_calls"] = gl.renderer->painter().drawCalls();
}
BENCHMARK(BM_SpritesDisplayListVsRawBatch)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// The display-list path against the floor: the same quads and passes through a minimal GL
// loop with no painter. Argument: the sprite size (32, and 4 for fill-light).
void BM_SpritesDisplayListVsPlainGl(benchmark::State& state) {
    Gl& gl = Gl::get();
    if (!gl.renderer) {
        state.SkipWithError("no GL context");
        return;
    }
    SpriteScene scene(static_cast<float>(state.range(0)));
    bench::PlainGl plain;
    if (!plain.ok()) {
        state.SkipWithError("the plain program did not build");
        return;
    }
    // frame() takes no quads, so they have to be set before the first comparison.
    plain.setQuads(scene.raw);
    const rt::Viewport vp{1024, 600};
    const rt::Texture* page = &scene.atlas->texture()->root();
    auto list = [&] { gl.renderer->renderFrame([&](rt::Painter& p) { scene.stage->renderFrame(p); }, vp); };
    auto floor = [&] { plain.frame(page, 1024, 600); };
    if (!bench::samePictures(state, list, floor, 1024, 600)) return;
    bench::Pair pair("list", "gl");
    pair.run(state, list, floor);
}
BENCHMARK(BM_SpritesDisplayListVsPlainGl)->Arg(32)->Arg(4)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// The fixed cost of a frame with nothing on the stage against plain GL doing the same
// passes (stage clear, the stage over the window), at 1024 by 600 and 1920 by 1080
// (goal: within 1.1). Counters as above, and the painter's clears.
void BM_EmptyFrameVsPlainGl(benchmark::State& state) {
    Gl& gl = Gl::get();
    if (!gl.renderer) {
        state.SkipWithError("no GL context");
        return;
    }
    const int w = static_cast<int>(state.range(0)), h = static_cast<int>(state.range(1));
    // The window is shared with the other benchmarks, which draw at 1024 by 600, so both ways out
    // below set that size again.
    gl.window->setSize(w, h);
    bench::PlainGl plain;
    auto stage = rt::Stage::create();
    const rt::Viewport vp{w, h};
    auto frame = [&] { gl.renderer->renderFrame([&](rt::Painter& p) { stage->renderFrame(p); }, vp); };
    // No page and no quads set: only the passes remain.
    auto floor = [&] { plain.frame(nullptr, w, h); };
    if (!bench::samePictures(state, frame, floor, w, h)) {
        gl.window->setSize(1024, 600);
        return;
    }
    bench::Pair pair("frame", "gl");
    pair.run(state, frame, floor);
    state.counters["clears"] = gl.renderer->painter().clears();
    gl.window->setSize(1024, 600);
}
BENCHMARK(BM_EmptyFrameVsPlainGl)->Args({1024, 600})->Args({1920, 1080})->Unit(benchmark::kMillisecond)->MinTime(2.0);

// A 2048 by 2048 atlas (picture and XML) through the asset store, against decoding the
// same picture alone. Counters: milliseconds of each and their ratio.
struct BigAtlas {
    // The process id keeps two runs at once from writing to, or deleting, each other's files.
    fs::path dir = fs::temp_directory_path() / ("render_bench_" + std::to_string(::getpid()));
    BigAtlas() {
        fs::create_directories(dir);
        rt::Bitmap b;
        b.width = b.height = 2048;
        b.rgba.resize(2048u * 2048u * 4u);
        rt::Random rnd(3);
        for (int y = 0; y < 2048; ++y)
            for (int x = 0; x < 2048; ++x) {
                std::uint8_t* p = b.pixel(x, y);
                p[0] = static_cast<std::uint8_t>(x ^ y), p[1] = static_cast<std::uint8_t>(x + y);
                p[2] = static_cast<std::uint8_t>(rnd.range(0, 40)), p[3] = (x / 64 + y / 64) % 3 ? 255 : 0;
            }
        (void)b.savePng(dir / "big.png");
        // The stream closes when the constructor ends, so the XML is fully written before anything
        // loads it.
        std::ofstream xml(dir / "big.xml");
        xml << "<TextureAtlas imagePath=\"big.png\">\n";
        // 32 rows of 32 cells cover the picture: item_33 is at x 64, y 64.
        for (int i = 0; i < 1024; ++i)
            xml << "<SubTexture name=\"item_" << i << "\" x=\"" << i % 32 * 64 << "\" y=\"" << i / 32 * 64
                << "\" width=\"64\" height=\"64\"/>\n";
        xml << "</TextureAtlas>\n";
    }
    ~BigAtlas() { fs::remove_all(dir); }
};

void BM_AtlasLoadVsRawDecode(benchmark::State& state) {
    Gl& gl = Gl::get();
    if (!gl.renderer) {
        state.SkipWithError("no GL context");
        return;
    }
    // Built on the first call, outside the timed loop, and removed at program exit.
    static BigAtlas big;
    double storeTime = 0, decodeTime = 0;
    for (auto _ : state) {
        auto t0 = std::chrono::steady_clock::now();
        auto bmp = rt::Bitmap::load(big.dir / "big.png");
        benchmark::DoNotOptimize(bmp);
        auto t1 = std::chrono::steady_clock::now();
        // A new store each time, so no iteration finds the atlas already loaded in it.
        rt::AssetStore store;
        store.enqueue(big.dir / "big.png");
        store.enqueue(big.dir / "big.xml");
        bool done = false;
        store.loadQueue([](double) {}, [&] { done = true; });
        // The load needs this thread to run its queued tasks. done is a plain bool captured by
        // reference, so the callback must run on this thread and before the iteration ends.
        while (!done) {
            rt::TaskQueue::main().drain();
            if (!done) std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
        // Waits for the GL commands issued so far, so pending texture uploads count towards the
        // store's time.
        glFinish();
        auto t2 = std::chrono::steady_clock::now();
        // The lookup comes after t2 and is not timed.
        if (!store.getTextureAtlas("big")) state.SkipWithError("atlas did not load");
        decodeTime += std::chrono::duration<double>(t1 - t0).count();
        storeTime += std::chrono::duration<double>(t2 - t1).count();
    }
    const double n = static_cast<double>(state.iterations());
    // Seconds summed over the iterations become a mean in milliseconds: 1.5 s over 5 gives 300.
    state.counters["store_ms"] = storeTime / n * 1000;
    state.counters["decode_ms"] = decodeTime / n * 1000;
    state.counters["ratio"] = decodeTime > 0 ? storeTime / decodeTime : 0;
}
BENCHMARK(BM_AtlasLoadVsRawDecode)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
