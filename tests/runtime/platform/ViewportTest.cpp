/*
 * Checks that a window position maps to stage units and back, for windows of the same, wider,
 * taller and square shape. The values show a 1024 by 600 stage stretched separately along x and y,
 * so a square window gets two different scales.
 */
#include "runtime/app/App.h"
#include "runtime/platform/Viewport.h"

#include <gtest/gtest.h>

namespace {

struct MapCase {
    int w, h;
    float winX, winY;
    float stageX, stageY;
};

class platform_Viewport : public testing::TestWithParam<MapCase> {};

TEST_P(platform_Viewport, window_positions_map_to_stage_units_per_axis) {
    // In the 800 by 800 case, x 100 gives 100 * 1024 / 800 = 128 and y 200 gives 200 * 600 / 800 =
    // 150.
    const auto c = GetParam();
    rt::Options o;
    o.headless = true;
    o.windowWidth = c.w;
    o.windowHeight = c.h;
    rt::App app(o);
    rt::InputEvent e;
    e.type = rt::InputEvent::Type::TouchBegan;
    e.x = c.winX;
    e.y = c.winY;
    auto mapped = app.mapFromWindow(e);
    EXPECT_FLOAT_EQ(mapped.x, c.stageX);
    EXPECT_FLOAT_EQ(mapped.y, c.stageY);
    EXPECT_FLOAT_EQ(app.viewport().toWindowX(c.stageX), c.winX);
    EXPECT_FLOAT_EQ(app.viewport().toWindowY(c.stageY), c.winY);
}

INSTANTIATE_TEST_SUITE_P(windows, platform_Viewport,
                         testing::Values(MapCase{1024, 600, 512, 300, 512, 300}, MapCase{1024, 600, 1023, 0, 1023, 0},
                                         MapCase{1280, 720, 640, 360, 512, 300},
                                         MapCase{1280, 720, 1280, 720, 1024, 600},
                                         MapCase{800, 800, 400, 400, 512, 300}, MapCase{800, 800, 100, 200, 128, 150},
                                         MapCase{2048, 600, 2048, 300, 1024, 300}));

}  // namespace
