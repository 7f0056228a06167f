// The counts a soak watches follow what is made and let go.
#include "runtime/harness/LiveCounts.h"

#include "runtime/display/Container.h"
#include "runtime/display/Quad.h"
#include "runtime/tween/TweenEngine.h"

#include <gtest/gtest.h>

#include <fstream>
#include <vector>

namespace {

// A missing key gives -1, which cannot be mistaken for a real count of zero.
double count(const char* key) {
    const rt::Json j = rt::harness::liveCounts();
    const rt::Json* v = j.find(key);
    return v ? v->asNumber(-1) : -1;
}

TEST(runtime_LiveCounts, display_objects_are_counted_while_they_live) {
    // Compared with a starting count, since other objects in the process may be alive already.
    const double before = count("displayObjects");
    {
        auto root = rt::Container::create();
        for (int i = 0; i < 5; ++i) root->addChild(rt::Quad::create(10, 10));
        // Five quads and their container. The loop keeps no reference to the quads, so they go
        // away together with the root.
        EXPECT_EQ(count("displayObjects"), before + 6);
    }
    EXPECT_EQ(count("displayObjects"), before);
}

TEST(runtime_LiveCounts, tweens_calls_and_timelines_are_told_apart_and_drop_when_done) {
    rt::TweenEngine engine;
    // The counts are taken from the current engine. This one is a local, so the previous engine
    // has to be put back before the test ends or a dangling pointer would remain.
    rt::TweenEngine* previous = rt::TweenEngine::setCurrent(&engine);
    auto quad = rt::Quad::create(10, 10);
    engine.to(quad, 1.0, rt::TweenVars().prop("x", 100));
    engine.delayedCall(0.5, [] {});
    engine.delayedCall(2.0, [] {});
    engine.timeline();
    EXPECT_EQ(count("tweens"), 1);
    EXPECT_EQ(count("delayedCalls"), 2);
    EXPECT_EQ(count("timelines"), 1);
    // 70 steps of 1/60 s come to about 1.17 s: beyond the 1 s tween and the 0.5 s call, but short
    // of the 2 s call, which is the one still counted.
    for (int i = 0; i < 70; ++i) engine.advance(1.0 / 60);  // past the tween and the first call
    EXPECT_EQ(count("tweens"), 0);
    EXPECT_EQ(count("delayedCalls"), 1);
    engine.clear();
    EXPECT_EQ(count("delayedCalls"), 0);
    rt::TweenEngine::setCurrent(previous);
}

TEST(runtime_LiveCounts, open_files_and_resident_memory_are_read_from_the_system) {
    EXPECT_GT(count("residentKB"), 0);
    const double before = count("openFiles");
    // Stops here if the count is not available, as the comparisons below would then mean nothing.
    ASSERT_GE(before, 0);
    {
        std::vector<std::ifstream> files;
        // Each stream holds its descriptor until the vector is destroyed at the end of the block,
        // and growing the vector moves the streams without reopening them.
        for (int i = 0; i < 3; ++i) files.emplace_back("/proc/self/statm");
        EXPECT_EQ(count("openFiles"), before + 3);
    }
    EXPECT_EQ(count("openFiles"), before);
}

}  // namespace
