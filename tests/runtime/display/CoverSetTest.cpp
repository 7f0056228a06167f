/*
 * Tests a bounded set of covering rectangles that answers whether an area is wholly hidden.
 * Rectangles are added first and the area is asked about afterwards. The answer turns on pixel
 * centres and not on exact geometry, so it depends on the pixel size the set was made with.
 */
#include "runtime/display/CoverSet.h"

#include <gtest/gtest.h>

#include <vector>

namespace rt {
namespace {

TEST(display_CoverSet, hides_an_area_only_when_every_pixel_centre_is_surely_covered) {
    const Rect stage{0, 0, 1024, 600};
    struct Case {
        const char* what;
        std::vector<Rect> rects;
        Rect area;
        float pixel;
        bool hidden;
    };
    // At a pixel size of 1 the centres lie on half units. A gap from 511.9 to 512 holds none and
    // the area counts as hidden; a gap from 511.4 holds 511.5 and it does not. At a size of 0.1
    // the centre 511.95 falls into the first gap. The clip that pokes out ends at 120 + 190 = 310,
    // past the picture's edge at 300.
    const Case cases[] = {
        {"two halves that meet", {{0, 0, 512, 600}, {512, 0, 512, 600}}, stage, 1, true},
        {"one picture over all of it", {{-10, -10, 2000, 2000}}, stage, 1, true},
        {"a gap with no pixel centre in it", {{0, 0, 511.9f, 600}, {512, 0, 512, 600}}, stage, 1, true},
        {"a gap over a centre", {{0, 0, 511.4f, 600}, {512, 0, 512, 600}}, stage, 1, false},
        {"edges on a centre: a tie is not hidden", {{0, 0, 511.5f, 600}, {511.5f, 0, 512.5f, 600}}, stage, 1, false},
        {"one row short", {{0, 0, 1024, 599}}, stage, 1, false},
        {"overlapping pieces", {{0, 0, 700, 300}, {300, 0, 724, 400}, {0, 250, 1024, 350}}, stage, 1, true},
        {"a hole in the middle",
         {{0, 0, 1024, 200}, {0, 400, 1024, 200}, {0, 0, 400, 600}, {600, 0, 424, 600}},
         stage,
         1,
         false},
        {"a clip the picture covers", {{100, 100, 200, 100}}, {120, 110, 150, 80}, 1, true},
        {"a clip poking out", {{100, 100, 200, 100}}, {120, 110, 190, 80}, 1, false},
        {"tenth-size pixels see the narrow gap", {{0, 0, 511.9f, 600}, {512, 0, 512, 600}}, stage, 0.1f, false},
        {"nothing", {}, stage, 1, false},
    };
    for (const Case& c : cases) {
        CoverSet set(c.pixel);
        for (const Rect& r : c.rects) EXPECT_TRUE(set.add(r)) << c.what;
        EXPECT_EQ(set.hides(c.area), c.hidden) << c.what;
    }
}

TEST(display_CoverSet, a_full_set_keeps_no_more_and_an_empty_area_is_hidden) {
    CoverSet set;
    for (std::size_t i = 0; i < CoverSet::kMaxRects; ++i) EXPECT_TRUE(set.add({static_cast<float>(i) * 10, 0, 10, 10}));
    EXPECT_TRUE(set.full());
    // This rectangle alone would cover the stage, so the next check also shows that the refused
    // one was not kept.
    EXPECT_FALSE(set.add({0, 0, 2000, 2000}));
    EXPECT_FALSE(set.hides({0, 0, 1024, 600}));
    // An area of no size has no pixel centre that could show.
    EXPECT_TRUE(set.hides({5, 5, 0, 0}));
}

}  // namespace
}  // namespace rt
