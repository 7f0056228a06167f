/*
 * Takes pictures of the stage, writes them as JPEG files into a gallery folder and reads them back
 * to compare single pixels. Each test works in a temporary folder of its own, and the fixture
 * collects log lines so that a failed write can be recognised by its message. The drawing test
 * needs a window and a renderer and is skipped without them.
 */
#include "game/utilities/ScreenShot.h"

#include "runtime/app/App.h"
#include "runtime/app/Options.h"
#include "runtime/core/Log.h"
#include "runtime/display/DisplaySystem.h"
#include "runtime/display/Quad.h"
#include "runtime/display/Stage.h"
#include "runtime/render/Renderer.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

class ScreenShotTest : public testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "castle-shots-XXXXXX").string();
        // mkdtemp replaces the six X characters in the buffer itself, so the string must be
        // writable and dir may be set only afterwards.
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir = pattern;
        // The sink captures this fixture, so TearDown has to remove it before the fixture goes
        // away.
        sink = rt::Log::setSink([this](rt::LogLevel, std::string_view m) { logged.emplace_back(m); });
        shot.documentsFolder = dir / "documents";
    }
    void TearDown() override {
        rt::Log::setSink(sink);
        // With an error code, remove_all reports a failure there instead of throwing during
        // clean-up.
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
    // JPEG is lossy, so colours are compared channel by channel within a tolerance: wide for the
    // red quad, narrow for plain white, and narrower still for bmData, which has not been through
    // a file.
    static bool near(const std::uint8_t* px, int r, int g, int b, int tolerance) {
        return std::abs(px[0] - r) <= tolerance && std::abs(px[1] - g) <= tolerance && std::abs(px[2] - b) <= tolerance;
    }

    fs::path dir;
    rt::Log::Sink sink;
    std::vector<std::string> logged;
    game::ScreenShot shot;
};

TEST_F(ScreenShotTest, a_scene_is_written_to_the_gallery_and_reads_back_alike) {
    rt::Options o;
    o.headless = true;
    rt::App app{o};
    std::unique_ptr<rt::Renderer> renderer;
    if (app.openWindow()) renderer = rt::Renderer::create();
    if (!renderer) GTEST_SKIP() << "no GL context";
    rt::DisplaySystem display;
    auto red = rt::Quad::create(200, 100, 0xFF0000);
    red->setPosition(100, 50);
    display.stage().addChild(red);

    ASSERT_TRUE(shot.createFolder());
    EXPECT_EQ(shot.galleryFolder, dir / "documents" / "gallery");
    ASSERT_TRUE(shot.takeScreenShot(1));
    // The quad is 200 by 100, so its centre moves from (200, 100) to (700, 100). The first file
    // must keep the old place and the second show the new one.
    red->setX(600);
    ASSERT_TRUE(shot.takeScreenShot(2));

    auto first = rt::Bitmap::load(shot.galleryFolder / "scrshot_1.jpg");
    ASSERT_TRUE(first);
    EXPECT_EQ(first->width, 1024);
    EXPECT_EQ(first->height, 600);
    EXPECT_TRUE(near(first->pixel(200, 100), 255, 0, 0, 40));     // the quad
    EXPECT_TRUE(near(first->pixel(700, 400), 255, 255, 255, 8));  // the white behind the tree
    auto second = rt::Bitmap::load(shot.galleryFolder / "scrshot_2.jpg");
    ASSERT_TRUE(second);
    EXPECT_TRUE(near(second->pixel(200, 100), 255, 255, 255, 8));
    EXPECT_TRUE(near(second->pixel(700, 100), 255, 0, 0, 40));
    ASSERT_TRUE(shot.bmData);
    EXPECT_TRUE(near(shot.bmData->pixel(700, 100), 255, 0, 0, 2));
    EXPECT_EQ(shot.lastFile, shot.galleryFolder / "scrshot_2.jpg");  // what sharing sends

    // A file of the same name is replaced.
    red->setX(100);
    ASSERT_TRUE(shot.takeScreenShot(2));
    second = rt::Bitmap::load(shot.galleryFolder / "scrshot_2.jpg");
    ASSERT_TRUE(second);
    EXPECT_TRUE(near(second->pixel(200, 100), 255, 0, 0, 40));
    display.stage().removeAll(true);
}

TEST_F(ScreenShotTest, a_failed_write_leaves_no_file_and_says_so) {
    // The gallery's place is taken by a file: nothing can be written inside it.
    fs::create_directories(shot.documentsFolder);
    // The temporary stream is closed at the end of the statement, so the blocking file is in place
    // before createFolder runs.
    std::ofstream(shot.documentsFolder / "gallery") << "not a folder";
    // An old value is planted so that the check below can tell a cleared path from one that was
    // never set.
    shot.lastFile = shot.documentsFolder / "an older picture.jpg";
    EXPECT_FALSE(shot.createFolder());
    EXPECT_FALSE(shot.takeScreenShot(1));
    EXPECT_FALSE(fs::exists(shot.galleryFolder / "scrshot_1.jpg"));
    // Neither the finished picture nor a partial one under the .part name may remain.
    EXPECT_FALSE(fs::exists(shot.galleryFolder / "scrshot_1.jpg.part"));
    EXPECT_TRUE(shot.lastFile.empty());  // the older file is not this picture
    bool said = false;
    for (const auto& m : logged) said = said || m.find("scrshot_1.jpg was not saved") != std::string::npos;
    EXPECT_TRUE(said);
    // Without a renderer the picture is white, still of the stage's size.
    if (!rt::Renderer::find()) {
        ASSERT_TRUE(shot.bmData);
        EXPECT_EQ(shot.bmData->width, 1024);
        EXPECT_TRUE(near(shot.bmData->pixel(10, 10), 255, 255, 255, 0));
    }
}

}  // namespace
