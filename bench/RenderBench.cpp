#include "BenchGl.h"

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

constexpr int kSprites = 2000;

using bench::Gl;

// 2,000 sprites of 32 by 32 from a 256 by 256 atlas of 64 regions, scattered over the stage.
struct SpriteScene {
    rt::TextureAtlasPtr atlas;
    rt::StagePtr stage = rt::Stage::create();
    std::vector<rt::Vertex> raw;  // the same quads, ready for the raw batch call

    SpriteScene() {
        std::vector<std::uint8_t> px(256 * 256 * 4);
        for (std::size_t i = 0; i < px.size(); i += 4) {
            px[i] = static_cast<std::uint8_t>(i * 7), px[i + 1] = static_cast<std::uint8_t>(i / 1024);
            px[i + 2] = 128, px[i + 3] = (i / 4) % 5 ? 255 : 0;
        }
        std::vector<rt::TextureAtlas::Region> regions;
        for (int r = 0; r < 64; ++r)
            regions.push_back({"s" + std::to_string(r), {static_cast<float>(r % 8 * 32), static_cast<float>(r / 8 * 32), 32, 32}, {}});
        atlas = rt::TextureAtlas::create(rt::Texture::fromPixels(256, 256, px.data()), regions);
        rt::Random rnd(7);
        for (int i = 0; i < kSprites; ++i) {
            auto img = rt::Image::create(atlas->getTexture("s" + std::to_string(i % 64)));
            img->setPosition(static_cast<float>(rnd.range(0, 1000)), static_cast<float>(rnd.range(0, 580)));
            stage->addChild(img);
            const rt::Rect uv = img->texture()->uv();
            const float x = img->x(), y = img->y();
            raw.push_back({x, y, uv.x, uv.y, 0xFFFFFFFF});
            raw.push_back({x + 32, y, uv.x + uv.width, uv.y, 0xFFFFFFFF});
            raw.push_back({x + 32, y + 32, uv.x + uv.width, uv.y + uv.height, 0xFFFFFFFF});
            raw.push_back({x, y + 32, uv.x, uv.y + uv.height, 0xFFFFFFFF});
        }
    }
};

double frameSeconds(const std::function<void()>& frame) {
    auto t0 = std::chrono::steady_clock::now();
    frame();
    glFinish();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

// Frame time of the display-list path against the raw batch call (the lower bound) of the
// same quads. Counters: milliseconds per frame of each, and their ratio (goal: at most 1.3).
void BM_SpritesDisplayListVsRawBatch(benchmark::State& state) {
    Gl& gl = Gl::get();
    if (!gl.renderer) {
        state.SkipWithError("no GL context");
        return;
    }
    SpriteScene scene;
    const rt::Viewport vp{1024, 600};
    const rt::Texture* page = &scene.atlas->texture()->root();
    auto displayList = [&] { gl.renderer->renderFrame([&](rt::Painter& p) { scene.stage->renderFrame(p); }, vp); };
    auto rawBatch = [&] {
        gl.renderer->renderFrame(
            [&](rt::Painter&) { gl.renderer->painter().drawQuads(scene.raw.data(), kSprites, page, rt::BlendMode::Normal); },
            vp);
    };
    displayList();
    rawBatch();
    double listTime = 0, rawTime = 0;
    for (auto _ : state) {
        listTime += frameSeconds(displayList);
        rawTime += frameSeconds(rawBatch);
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["list_ms"] = listTime / n * 1000;
    state.counters["raw_ms"] = rawTime / n * 1000;
    state.counters["ratio"] = rawTime > 0 ? listTime / rawTime : 0;
    state.counters["draw_calls"] = gl.renderer->painter().drawCalls();
}
BENCHMARK(BM_SpritesDisplayListVsRawBatch)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// A 2048 by 2048 atlas (picture and XML) through the asset store, against decoding the
// same picture alone. Counters: milliseconds of each and their ratio.
struct BigAtlas {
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
        std::ofstream xml(dir / "big.xml");
        xml << "<TextureAtlas imagePath=\"big.png\">\n";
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
    static BigAtlas big;
    double storeTime = 0, decodeTime = 0;
    for (auto _ : state) {
        auto t0 = std::chrono::steady_clock::now();
        auto bmp = rt::Bitmap::load(big.dir / "big.png");
        benchmark::DoNotOptimize(bmp);
        auto t1 = std::chrono::steady_clock::now();
        rt::AssetStore store;
        store.enqueue(big.dir / "big.png");
        store.enqueue(big.dir / "big.xml");
        bool done = false;
        store.loadQueue([](double) {}, [&] { done = true; });
        while (!done) {
            rt::TaskQueue::main().drain();
            if (!done) std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
        glFinish();
        auto t2 = std::chrono::steady_clock::now();
        if (!store.getTextureAtlas("big")) state.SkipWithError("atlas did not load");
        decodeTime += std::chrono::duration<double>(t1 - t0).count();
        storeTime += std::chrono::duration<double>(t2 - t1).count();
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["store_ms"] = storeTime / n * 1000;
    state.counters["decode_ms"] = decodeTime / n * 1000;
    state.counters["ratio"] = decodeTime > 0 ? storeTime / decodeTime : 0;
}
BENCHMARK(BM_AtlasLoadVsRawDecode)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
