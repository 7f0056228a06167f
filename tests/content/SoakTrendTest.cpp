// The soak's verdict on a count sampled level after level.
#include "../../tools/soak/Trend.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

TEST(SoakTrend, a_count_grows_only_when_its_line_rises_beyond_the_scatter) {
    // The samples are 20 levels apart, so the span passed to grows() below is 200 - 60 = 140
    // levels.
    const std::vector<double> levels = {60, 80, 100, 120, 140, 160, 180, 200};
    struct Case {
        const char* what;
        std::vector<double> values;
        double least;
        bool grows;
    };
    // 500 to 640 is one object a level, while 1000 to 1007 rises only 7 over the whole span
    // against a slack of 50. A least-squares line through the last row climbs about 0.58, more
    // than its 0.5, so it takes the scatter about the line to refuse it.
    const Case cases[] = {
        {"flat", {500, 500, 500, 500, 500, 500, 500, 500}, 0.5, false},
        {"one object more every level", {500, 520, 540, 560, 580, 600, 620, 640}, 0.5, true},
        {"a leak under allocator noise", {1000, 1040, 990, 1075, 1030, 1110, 1060, 1150}, 5, true},
        {"noise about a flat line", {1000, 1040, 990, 1035, 995, 1030, 1000, 1020}, 5, false},
        {"a rise smaller than the slack", {1000, 1001, 1002, 1003, 1004, 1005, 1006, 1007}, 50, false},
        {"shrinking", {640, 620, 600, 580, 560, 540, 520, 500}, 0.5, false},
        {"one jump at the end only", {500, 500, 500, 500, 500, 500, 500, 501}, 0.5, false},
    };
    for (const Case& c : cases) {
        const Trend t = Trend::fit(levels, c.values);
        EXPECT_EQ(t.grows(levels.back() - levels.front(), c.least), c.grows)
            << c.what << ": slope " << t.slope << " +- " << t.slopeError;
    }
}

}  // namespace
