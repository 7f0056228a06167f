// Zoom, hints and the night torch in the real executable, headless: levels started the way the
// level map starts them, pinched and dragged with the harness's fingers, checked in the state
// dump and in screenshots by sampled pixels.
#include "runtime/core/Json.h"
#include "runtime/render/Bitmap.h"

#include "support/CastleRun.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace {

namespace fs = std::filesystem;

using testsupport::castle;
using testsupport::CastleRun;

// Starts hidden-object levels in the game executable and checks how the scene is zoomed, panned,
// lit and mirrored. A test hands `play` a mode code, a scene number and the script lines to run
// once the level is up. Those lines leave state dumps or screenshots in the test's directory,
// which are then loaded and compared with computed positions or sampled pixels. The exit status
// has to be checked before the files are read. Coordinates are screen pixels, with the play area
// spanning x 200 to 1024 and y 0 to 600.
class HiddenObjectZoomScenario : public testing::Test {
protected:
    void SetUp() override {
        if (!fs::exists(fs::path(CASTLE_DATA_DIR) / "graphic/hd/ho/Castle Gate_data_A.xml"))
            GTEST_SKIP() << "the scene content is not generated";
        dir = testsupport::scenarioDir(std::string("ho-zoom-") +
                                       testing::UnitTest::GetInstance()->current_test_info()->name());
    }
    void TearDown() override {
        // TearDown also runs after SetUp has skipped the test, and then `dir` was never set.
        if (!dir.empty()) fs::remove_all(dir);
    }
    // A story level of the mode code in the scene, past its tip and the slots' entrance.
    CastleRun play(const std::string& code, int scene, const std::string& rest) {
        // Script and home are named by mode code, so one test can play two modes without the
        // second finding the first one's profile.
        const fs::path f = dir / ("script-" + code + ".txt");
        std::ofstream(f) << "until-ready 60\ntutorial off\n"
                            "expect-screen MainMenuScreen\n"
                            "ho-start " +
                                code + " " + std::to_string(scene) +
                                "\n"
                                "frames 300\n"
                                "tap 512 300\n"
                                "until-screen HiddenObjectScreen 20\n"
                                "wait 3\n" +
                                rest;
        return castle("--seed 5 --platform mobile --home " + (dir / ("home-" + code)).string() + " --script " +
                      f.string());
    }
    // Returns the whole HiddenObjectScreen object of a dump; callers pick the "zoom" part out of
    // it themselves. A bad dump is recorded as a failure and yields an empty value.
    rt::Json zoom(const fs::path& f) {
        std::stringstream ss;
        ss << std::ifstream(f).rdbuf();
        auto j = rt::Json::parse(ss.str());
        EXPECT_TRUE(j) << ss.str();
        if (!j) return {};
        const rt::Json* ho = j->find("HiddenObjectScreen");
        EXPECT_TRUE(ho);
        return ho ? *ho : rt::Json();
    }
    // A missing field gives a value far outside any screen coordinate or count.
    static float number(const rt::Json& j, const char* key) {
        const rt::Json* v = j.find(key);
        return v ? static_cast<float>(v->asNumber()) : -1e9f;
    }
    // Weighs the first three channels 3:6:1 in whole numbers, so the result stays within 0 to 255.
    // For example 200, 100, 50 gives (600 + 600 + 50) / 10 = 125.
    static int luminance(const rt::Bitmap& b, int x, int y) {
        const std::uint8_t* p = b.pixel(x, y);
        return (p[0] * 3 + p[1] * 6 + p[2]) / 10;
    }
    rt::Bitmap shot(const std::string& name) {
        auto b = rt::Bitmap::load(dir / name);
        EXPECT_TRUE(b) << name;
        return b ? std::move(*b) : rt::Bitmap{};
    }

    fs::path dir;
};

TEST_F(HiddenObjectZoomScenario, a_zoomed_play_pans_to_its_bounds_and_the_magnet_finds_the_four_slot_items) {
    std::string script =
        "pinch 612 300 50 300 10\n"
        "expect-field HiddenObjectScreen.zoom.scale 1.5\n"
        "expect-field HiddenObjectScreen.zoom.lastZoomScale 1.5\n";
    // One drag for each edge, in the order left, right, top, bottom. Pulling the scene to the
    // right brings its left edge towards the play area. The order must match the `gap` and `step`
    // arrays below.
    const char* drags[] = {"drag 300 300 1000 300 30", "drag 1000 300 250 300 30", "drag 600 50 600 590 30",
                           "drag 600 590 600 10 30"};
    for (int i = 0; i < 4; ++i)
        script +=
            std::string(drags[i]) + "\ndump-state " + (dir / ("pan" + std::to_string(i) + ".json")).string() + "\n";
    // The magnet is used while the scene is still zoomed and panned, so the scale of 1 afterwards
    // shows that the hint undid the zoom.
    script +=
        "ho-hint 3\n"
        "expect-field HiddenObjectScreen.zoom.showingHint 4\n"
        "wait 2.5\n"
        "expect-field HiddenObjectScreen.zoom.showingHint 0\n"
        "expect-field HiddenObjectScreen.zoom.scale 1\n"
        "dump-state " +
        (dir / "magnet.json").string() + "\n";
    const CastleRun r = play("CP", 0, script);
    ASSERT_EQ(r.status, 0) << r.output;

    // Each drag pushed the scene to one edge of the background: within one drag step of it,
    // and the play area (x 200 to 1024, y 0 to 600) still covered.
    struct Edge {
        int axis;  // 0 left edge to 200, 1 right edge to 1024, 2 top to 0, 3 bottom to 600
    };
    for (int i = 0; i < 4; ++i) {
        // The value is copied because `zoom` returns a temporary, and a reference into it would
        // dangle after this line.
        const rt::Json z = *zoom(dir / ("pan" + std::to_string(i) + ".json")).find("zoom");
        const float s = number(z, "scale"), x = number(z, "x"), y = number(z, "y");
        const float px = number(z, "pivotX"), py = number(z, "pivotY");
        // A scene point lands on the screen at (point - pivot) * scale + position. With scale 1.5
        // and a pivot x of 612, the left edge is at x - 618 and the right edge at x + 618, so x
        // may run from 406 to 818 before a border shows.
        const float left = (200 - px) * s + x, right = (1024 - px) * s + x;
        const float top = (0 - py) * s + y, bottom = (600 - py) * s + y;
        EXPECT_FLOAT_EQ(s, 1.5f);
        EXPECT_LE(left, 200.01f) << i;
        EXPECT_GE(right, 1023.99f) << i;
        EXPECT_LE(top, 0.01f) << i;
        EXPECT_GE(bottom, 599.99f) << i;
        const float gap[] = {200 - left, right - 1024, -top, bottom - 600};
        // The length of each drag divided by its 30 steps: about 23.3, 25, 18 and 19.3 pixels.
        const float step[] = {700.f / 30, 750.f / 30, 540.f / 30, 580.f / 30};
        EXPECT_LT(gap[i], step[i] + 0.01f) << "drag " << i << " stopped short of its edge";
    }
    const rt::Json ho = zoom(dir / "magnet.json");
    EXPECT_EQ(number(ho, "itemsFound"), 4);
    EXPECT_GT(number(ho, "money"), 0);
}

TEST_F(HiddenObjectZoomScenario, a_night_play_shows_the_scene_only_through_the_dragged_torch) {
    // The torch follows the finger to 400, 150. Its x is reported from the left edge of the play
    // area, so 400 becomes 200, while y is unchanged.
    const CastleRun r = play("Ni", 1,
                             "screenshot " + (dir / "before.png").string() +
                                 "\n"
                                 "drag 612 300 400 150 10\n"
                                 "expect-field HiddenObjectScreen.zoom.torchX 200\n"
                                 "expect-field HiddenObjectScreen.zoom.torchY 150\n"
                                 "screenshot " +
                                 (dir / "after.png").string() + "\n");
    ASSERT_EQ(r.status, 0) << r.output;
    const rt::Bitmap before = shot("before.png"), after = shot("after.png");
    ASSERT_EQ(after.width, 1024);
    // The hole follows the torch: where it was goes dark, where it went shows the scene.
    struct Sample {
        int x, y;
        bool litBefore, litAfter;
    };
    // The first and fourth points lie around the torch's old place, the second and third around
    // its new one. The last is far from both and has to stay dark.
    const Sample samples[] = {{612, 300, true, false},
                              {400, 150, false, true},
                              {380, 140, false, true},
                              {612, 350, true, false},
                              {900, 500, false, false}};
    for (const Sample& s : samples) {
        const int b = luminance(before, s.x, s.y), a = luminance(after, s.x, s.y);
        // Where the light changed, the lit value must exceed three times the dark one plus 10. A
        // dark value of 12 asks for more than 46, and the added 10 keeps two nearly black pixels
        // from passing.
        if (s.litBefore != s.litAfter)
            EXPECT_GT(s.litAfter ? a : b, 3 * (s.litAfter ? b : a) + 10)
                << s.x << "," << s.y << ": " << b << " -> " << a;
        else
            EXPECT_NEAR(a, b, 4) << s.x << "," << s.y;
    }
    // 85 % black outside the hole.
    EXPECT_LT(luminance(after, 900, 500), 60);
}

TEST_F(HiddenObjectZoomScenario, a_mirrored_castle_gate_shows_its_fires_and_fence_flipped) {
    ASSERT_EQ(play("Mr", 1, "screenshot " + (dir / "mirrored.png").string() + "\n").status, 0);
    ASSERT_EQ(play("CP", 1, "screenshot " + (dir / "plain.png").string() + "\n").status, 0);
    const rt::Bitmap mirrored = shot("mirrored.png"), plain = shot("plain.png");
    ASSERT_EQ(mirrored.width, 1024);
    // The big fire at 328 (896 mirrored) and the first one at 550 (674 mirrored) burn bright.
    struct Sample {
        int x, y;
    };
    const Sample fires[] = {{328, 215}, {550, 265}};
    for (const Sample& f : fires) {
        // Mirroring turns about x 612, the middle of the play area: (200 + 1024) / 2.
        const int m = 2 * 612 - f.x;
        // Each picture must be bright at its own fire and darker at the other's place, so a scene
        // that was not flipped, or that drew the fire twice, fails.
        EXPECT_GT(luminance(plain, f.x, f.y), 220) << f.x;
        EXPECT_GT(luminance(mirrored, m, f.y), 220) << m;
        EXPECT_LT(luminance(mirrored, f.x, f.y), 180) << f.x;
        EXPECT_LT(luminance(plain, m, f.y), 180) << m;
    }
    // The fence's iron bars (17 apart from 8 in, 288 + x; mirrored, 936 - x) stand in front.
    for (int bar : {8, 25, 42, 59}) {
        // The first bar is at 288 + 8 = 296 in the plain scene, and its mirror is 1224 - 296 =
        // 928, which is 936 - 8.
        EXPECT_LT(luminance(plain, 288 + bar, 300), 95) << bar;
        EXPECT_LT(luminance(mirrored, 936 - bar, 300), 95) << bar;
    }
}

}  // namespace
