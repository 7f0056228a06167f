/*
 * Runs AssetStore on real files in a temporary folder. Files or whole folders are enqueued,
 * loadQueue reads them away from the main thread, and progress and completion arrive through the
 * main TaskQueue, which load() drains by hand, counting each drain as one frame. The tests then
 * look up textures, atlases, XML and sounds by base name, and check that bad files are skipped and
 * that purge drops assets and cancels a running load.
 */
#include "runtime/assets/AssetStore.h"

#include "runtime/core/Log.h"
#include "runtime/core/TaskQueue.h"
#include "runtime/xml/XmlDocument.h"

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <mutex>
#include <thread>

namespace rt {
namespace {
namespace fs = std::filesystem;

// Collects warnings (the store logs only on the main thread, but be safe).
struct LogCapture {
    // The sink captures this, so the object must stay where it is until the destructor puts the
    // old sink back.
    LogCapture() {
        old = Log::setSink([this](LogLevel level, std::string_view m) {
            std::lock_guard lock(mutex);
            // Lower levels are dropped, so has() finds only warnings or worse.
            if (level >= LogLevel::Warning) lines.emplace_back(m);
        });
    }
    ~LogCapture() { Log::setSink(old); }
    bool has(std::string_view part) {
        std::lock_guard lock(mutex);
        for (const auto& l : lines)
            if (l.find(part) != std::string::npos) return true;
        return false;
    }
    Log::Sink old;
    std::mutex mutex;
    std::vector<std::string> lines;
};

class assets_AssetStore : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id and test name keep test programs running at once out of each other's
        // folders.
        m_dir = fs::temp_directory_path() / ("assets_" + std::to_string(::getpid()) + "_" +
                                             ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(m_dir);
        fs::create_directories(m_dir / "sub");
    }
    void TearDown() override {
        // Tasks still queued run now, so they can't spill into the next test through the shared
        // queue.
        TaskQueue::main().drain();
        fs::remove_all(m_dir);
    }
    fs::path png(const std::string& rel, int w, int h, std::uint8_t alpha = 255) {
        Bitmap b;
        b.width = w;
        b.height = h;
        b.rgba.assign(static_cast<std::size_t>(w) * h * 4, 200);
        // Bytes 3, 7, 11 and so on are the alpha of each RGBA pixel; the colours stay at 200.
        for (std::size_t i = 3; i < b.rgba.size(); i += 4) b.rgba[i] = alpha;
        fs::path p = m_dir / rel;
        EXPECT_TRUE(b.savePng(p));
        return p;
    }
    fs::path file(const std::string& rel, const std::string& content) {
        fs::path p = m_dir / rel;
        std::ofstream(p, std::ios::binary) << content;
        return p;
    }

    // Frame numbers count drains from 0, and -1 means the callback has not come.
    struct Run {
        std::vector<double> progress;
        int progressFrame = -1;  // frame of the last progress
        int completeFrame = -1;
    };
    // Loads the store's queue, draining the main queue once per "frame" until it completes.
    Run load(AssetStore& store) {
        Run run;
        int frame = 0;
        bool complete = false;
        store.loadQueue(
            [&](double r) {
                run.progress.push_back(r);
                run.progressFrame = frame;
            },
            [&] {
                run.completeFrame = frame;
                complete = true;
            });
        // The main queue has not been drained yet, so a value here would mean a callback ran
        // directly inside loadQueue.
        EXPECT_TRUE(run.progress.empty()) << "nothing may be reported inside loadQueue";
        // The bound only tells a hang from a loaded machine.
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(120);
        // frame goes up only after a drain, so callbacks delivered by the same drain record the
        // same number.
        for (; !complete && std::chrono::steady_clock::now() < end; ++frame) {
            TaskQueue::main().drain();
            if (!complete) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        EXPECT_TRUE(complete);
        return run;
    }

    fs::path m_dir;
};

TEST_F(assets_AssetStore, progress_ends_at_exactly_one_after_skipped_files) {
    LogCapture log;
    AssetStore store;
    // The bad entries sit between two good pictures, so finding "b" afterwards shows that a
    // skipped file does not stop the queue.
    store.enqueue(png("a.png", 4, 4));
    store.enqueue(m_dir / "missing.png");
    store.enqueue(file("broken.png", "not a picture"));
    store.enqueue(file("bad.xml", "<open>"));
    // Well-formed, but it declares an entity; the store must refuse it with a warning instead of
    // expanding it.
    store.enqueue(file("declared.xml", "<!DOCTYPE a [<!ENTITY e \"x\">]><a>&e;</a>"));
    store.enqueue(file("notes.txt", "ignored"));
    store.enqueue(png("b.png", 2, 2));
    Run run = load(store);
    ASSERT_FALSE(run.progress.empty());
    EXPECT_EQ(run.progress.back(), 1.0);
    // Progress must rise strictly and reach 1.0 once, which rules out a repeated value for a
    // skipped file.
    for (std::size_t i = 1; i < run.progress.size(); ++i) EXPECT_LT(run.progress[i - 1], run.progress[i]);
    EXPECT_EQ(std::count(run.progress.begin(), run.progress.end(), 1.0), 1);
    // Completion comes at least one drain after the last progress, so a frame can show the full
    // bar first.
    EXPECT_GT(run.completeFrame, run.progressFrame);
    EXPECT_TRUE(store.getTexture("a"));
    EXPECT_TRUE(store.getTexture("b"));
    EXPECT_FALSE(store.getTexture("broken"));
    EXPECT_FALSE(store.getXml("bad"));
    EXPECT_FALSE(store.getXml("declared"));
    EXPECT_TRUE(log.has("declared.xml"));
    EXPECT_TRUE(log.has("missing.png"));
    EXPECT_TRUE(log.has("broken.png"));
    EXPECT_FALSE(store.isLoading());

    // An empty queue still reports 1, and completes a frame later.
    Run empty = load(store);
    EXPECT_EQ(empty.progress, std::vector<double>{1.0});
    EXPECT_GT(empty.completeFrame, empty.progressFrame);
}

TEST_F(assets_AssetStore, enciphered_extensions_are_read_as_plain_pictures) {
    AssetStore store;
    fs::path png1 = png("plain.png", 4, 2);
    // The bytes stay an ordinary PNG under the other extension. The original is removed, so the
    // texture can only come from the copy.
    fs::copy_file(png1, m_dir / "plain.ean");
    fs::remove(png1);
    store.enqueue(m_dir / "plain.ean");
    load(store);
    ASSERT_TRUE(store.getTexture("plain"));
    EXPECT_EQ(store.getTexture("plain")->width(), 4.0f);
}

TEST_F(assets_AssetStore, pairs_atlases_and_names_assets_by_base_name) {
    png("sub/items.png", 64, 32);
    // The XML pairs with the picture of the same base name. Apple's region is 8 pixels wide but
    // its frame is 10, and the frame sets the width reported below.
    file("sub/items.xml",
         "<TextureAtlas imagePath='items.png'><SubTexture name='cup, blue' x='0' y='0' width='8' height='8'/>"
         "<SubTexture name='Apple' x='8' y='0' width='8' height='8' frameX='-1' frameY='-1' frameWidth='10' "
         "frameHeight='10'/></TextureAtlas>");
    file("sub/itemssk.xml", "<skeleton name='x'/>");  // a lone XML, even beside the atlas
    png("Zeta.png", 2, 2);
    png("alpha.jpg", 2, 2);
    png("beta.PNG", 2, 2);
    file("click.ogg", "OggS");

    std::vector<fs::path> made;
    bool onMainThread = false;
    const auto mainThread = std::this_thread::get_id();
    // The factory is static and so shared by all stores. This one refers to locals of the test,
    // which is why it is replaced by an empty one after the load. The vector it fills on the
    // loader thread is read only once the load has completed.
    AssetStore::setSoundFactory([&](const fs::path& p) {
        made.push_back(p);
        onMainThread = onMainThread || std::this_thread::get_id() == mainThread;
        return std::make_shared<SoundData>();
    });
    AssetStore store(0.8f);
    store.enqueue(m_dir);  // the whole folder, recursively
    load(store);
    AssetStore::setSoundFactory({});

    auto atlas = store.getTextureAtlas("items");
    ASSERT_TRUE(atlas);
    // An XML used for an atlas is not also kept as a loose document.
    EXPECT_FALSE(store.getXml("items"));
    EXPECT_EQ(store.getTextureAtlas("itemssk"), nullptr);
    auto sk = store.getXml("itemssk");
    ASSERT_TRUE(sk);
    EXPECT_EQ(sk->root().name(), "skeleton");
    EXPECT_EQ(sk->root().attribute("name"), "x");
    auto apple = store.getTexture("Apple");  // found through the atlas
    ASSERT_TRUE(apple);
    EXPECT_FLOAT_EQ(apple->width(), 12.5f);  // 10 pixels at 0.8
    EXPECT_EQ(store.getTexture("cup, blue"), atlas->getTexture("cup, blue"));
    // 2 pixels at scale 0.8 give 2.5.
    EXPECT_FLOAT_EQ(store.getTexture("Zeta")->width(), 2.5f);

    // Loose pictures and atlas entries come in one list sorted without regard to case, so alpha
    // precedes Apple. The atlas picture "items" is not in it.
    EXPECT_EQ(store.getTextureNames(), (std::vector<std::string>{"alpha", "Apple", "beta", "cup, blue", "Zeta"}));
    // The prefix, unlike the sorting, does respect case: "A" leaves out alpha.
    EXPECT_EQ(store.getTextureNames("A"), (std::vector<std::string>{"Apple"}));
    auto listed = store.getTextures();
    ASSERT_EQ(listed.size(), 5u);
    // getTextures follows the order of the names, where Apple has index 1.
    EXPECT_EQ(listed[1], apple);

    auto click = store.getSound("click");
    ASSERT_TRUE(click);
    EXPECT_EQ(click->path, m_dir / "click.ogg");
    EXPECT_TRUE(click->data);
    EXPECT_EQ(made, std::vector<fs::path>{m_dir / "click.ogg"});
    EXPECT_FALSE(onMainThread) << "sounds decode on the loader thread";
    EXPECT_EQ(store.getSoundNames(), std::vector<std::string>{"click"});
}

TEST_F(assets_AssetStore, purge_drops_everything_but_held_textures_live_on) {
    AssetStore store;
    // Only names registered this way keep their decoded pixels, as the missing pixels of "plain"
    // show.
    store.retainPixels("hit");
    store.enqueue(png("hit.png", 3, 2, 128));
    store.enqueue(png("plain.png", 3, 2));
    load(store);
    BitmapPtr pixels = store.getPixels("hit");
    ASSERT_TRUE(pixels);
    EXPECT_EQ(pixels->width, 3);
    EXPECT_EQ(pixels->pixel(2, 1)[3], 128);  // straight alpha, as decoded
    EXPECT_FALSE(store.getPixels("plain"));

    TexturePtr held = store.getTexture("hit");
    ASSERT_TRUE(held);
    // A weak pointer does not keep the texture alive, so its expiry proves that the store held the
    // last reference.
    std::weak_ptr<Texture> dropped = store.getTexture("plain");
    store.purge();
    EXPECT_FALSE(store.getTexture("hit"));
    EXPECT_FALSE(store.getPixels("hit"));
    EXPECT_TRUE(store.getTextureNames().empty());
    EXPECT_FLOAT_EQ(held->width(), 3.0f);
    EXPECT_TRUE(dropped.expired());
    // The shared empty texture must survive a purge.
    EXPECT_TRUE(Texture::empty());

    // A purge while loading cancels the load: no more progress, no completion.
    store.enqueue(png("late.png", 2, 2));
    bool reported = false;
    store.loadQueue([&](double) { reported = true; }, [&] { reported = true; });
    store.purge();
    // Fifty drains a millisecond apart give the loader thread time to post a late result, which
    // would set reported.
    for (int i = 0; i < 50; ++i) {
        TaskQueue::main().drain();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_FALSE(reported);
    EXPECT_FALSE(store.getTexture("late"));
}

}  // namespace
}  // namespace rt
