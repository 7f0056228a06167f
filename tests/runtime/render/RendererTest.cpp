/*
 * Checks whole frames drawn through a Renderer by reading pixels back and holding them against
 * known colours, another way of reading, or a stored picture. A window comes first in each test,
 * because the renderer works in its GL context; then renderFrame gets a callback that draws with a
 * Painter. readBackBuffer asks GL for what the window itself holds, while readStage and readWindow
 * go through the renderer, so the tests can compare the two. awkwardScene builds the hard cases
 * that the last two tests share.
 */
#include "runtime/render/Renderer.h"

#include "runtime/app/App.h"
#include "runtime/display/Container.h"
#include "runtime/display/DisplaySystem.h"
#include "runtime/display/FragmentFilter.h"
#include "runtime/display/Image.h"
#include "runtime/display/Quad.h"
#include "runtime/display/RenderTexture.h"
#include "runtime/harness/Harness.h"
#include "runtime/platform/Window.h"
#include "runtime/render/TextureAtlas.h"
#include "runtime/text/FontRegistry.h"
#include "runtime/text/TextField.h"

#include "GlTestSupport.h"

#include <epoxy/gl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>

namespace rt {
namespace {
namespace fs = std::filesystem;

using testing::at;
using testing::near;
using testing::quad;
using testing::Rgba;

// The window's back buffer as drawn, rows top first.
Bitmap readBackBuffer(int w, int h) {
    Bitmap b;
    b.width = w;
    b.height = h;
    b.rgba.resize(static_cast<std::size_t>(w) * h * 4);
    std::vector<std::uint8_t> rows(b.rgba.size());
    // Framebuffer 0 is the window's own; without this the read would come from whatever
    // framebuffer was bound last.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    // With alignment 1 GL adds no padding, so row y starts at y * w * 4 whatever was set before.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, rows.data());
    // GL counts rows from the bottom, a Bitmap from the top, so the rows are turned over: with h =
    // 600, row 0 is copied from GL's row 599.
    for (int y = 0; y < h; ++y)
        std::copy_n(rows.data() + static_cast<std::size_t>(h - 1 - y) * w * 4, static_cast<std::size_t>(w) * 4,
                    b.rgba.data() + static_cast<std::size_t>(y) * w * 4);
    return b;
}

// Red left half, blue right half, a green square from (256, 150) to (768, 450).
void drawTestStage(Painter& p) {
    // Vertex colours are 0xRRGGBBAA, so 0xFF0000FF is opaque red, unlike the 0xRRGGBB that
    // Quad::create takes.
    p.drawQuad(quad(0, 0, 512, 600, 0xFF0000FF), nullptr, BlendMode::None);
    p.drawQuad(quad(512, 0, 512, 600, 0x0000FFFF), nullptr, BlendMode::None);
    p.drawQuad(quad(256, 150, 512, 300, 0x00FF00FF), nullptr, BlendMode::Normal);
}

TEST(render_Renderer, stretches_the_stage_over_each_window_size) {
    // One window the size of the stage and two with other proportions. For 1280 by 720 the factors
    // are 1.25 across and 1.2 down, so an even scale with bars at the sides would put probes in
    // the wrong place.
    const std::pair<int, int> sizes[] = {{1024, 600}, {1280, 720}, {800, 800}};
    for (auto [w, h] : sizes) {
        auto window = Window::create("stretch", w, h, true);
        ASSERT_TRUE(window);
        auto renderer = Renderer::create();
        ASSERT_TRUE(renderer);
        Viewport vp{w, h};
        ASSERT_TRUE(renderer->renderFrame(drawTestStage, vp));
        Bitmap shown = readBackBuffer(w, h);
        Bitmap shot = renderer->readWindow(vp);
        ASSERT_EQ(shot.width, w);
        ASSERT_EQ(shot.height, h);
        struct Probe {
            float sx, sy;  // stage point
            Rgba colour;
        };
        // Points near the corners of the stage and close to the green square's edges. (250, 300)
        // lies 6 units left of the square, and (775, 590) is beyond its lower right corner.
        const Probe probes[] = {{10, 10, {255, 0, 0, 255}},   {1014, 10, {0, 0, 255, 255}},
                                {300, 200, {0, 255, 0, 255}}, {760, 440, {0, 255, 0, 255}},
                                {250, 300, {255, 0, 0, 255}}, {775, 590, {0, 0, 255, 255}}};
        for (const auto& pr : probes) {
            // The stage point is mapped to a window pixel and cut to a whole number: at 1280 wide,
            // 1014 becomes 1267.5 and then 1267.
            int x = static_cast<int>(vp.toWindowX(pr.sx)), y = static_cast<int>(vp.toWindowY(pr.sy));
            EXPECT_TRUE(near(at(shown, x, y), pr.colour))
                << w << "x" << h << " at " << x << "," << y << ": " << at(shown, x, y);
            // The colours may be off by 2 from the ideal, but the screenshot must match the window
            // exactly.
            EXPECT_EQ(at(shot, x, y), at(shown, x, y)) << w << "x" << h << " at " << x << "," << y;
        }
        // The stage picture keeps its own 1024 width whatever the window size, so it is probed at
        // unscaled stage coordinates.
        Bitmap stage = renderer->readStage();
        EXPECT_EQ(stage.width, 1024);
        EXPECT_EQ(at(stage, 300, 200), (Rgba{0, 255, 0, 255}));
    }
}

TEST(render_Renderer, stopping_keeps_the_last_picture_and_the_overlay_draws_in_window_pixels) {
    auto window = Window::create("stop", 1280, 720, true);
    ASSERT_TRUE(window);
    auto renderer = Renderer::create();
    ASSERT_TRUE(renderer);
    Viewport vp{1280, 720};
    renderer->renderFrame(drawTestStage, vp, 0x000000);
    renderer->setStopped(true);
    bool called = false;
    // A stopped renderer returns false and does not even call the drawing callback.
    EXPECT_FALSE(renderer->renderFrame([&](Painter&) { called = true; }, vp));
    EXPECT_FALSE(called);
    renderer->setStopped(false);

    std::vector<std::uint8_t> px(10 * 10 * 4, 255);
    // No frame is rendered from here on, so readWindow has to show the kept picture with the
    // overlays as they stand at the time of the call.
    auto logo = renderer->addOverlay(Texture::fromPixels(10, 10, px.data()));
    logo->x = 100;
    logo->y = 50;
    // Doubled in width only, the 10 by 10 logo covers x 100 to 119 and y 50 to 59 in window
    // pixels. Were it placed in stage units, the 1.25 factor would move its left edge to 125 and
    // the first probe would miss it.
    logo->scaleX = 2;
    Bitmap shot = renderer->readWindow(vp);
    EXPECT_EQ(at(shot, 100, 50), (Rgba{255, 255, 255, 255}));
    EXPECT_EQ(at(shot, 119, 59), (Rgba{255, 255, 255, 255}));
    EXPECT_EQ(at(shot, 121, 50), (Rgba{255, 0, 0, 255}));  // the stage shows beside it
    EXPECT_EQ(at(shot, 100, 61), (Rgba{255, 0, 0, 255}));
    renderer->removeOverlay(logo);
    EXPECT_EQ(at(renderer->readWindow(vp), 100, 50), (Rgba{255, 0, 0, 255}));
}

TEST(render_Renderer, harness_screenshots_are_png_files_of_the_window) {
    Options o;
    o.headless = true;
    o.windowWidth = 800;
    o.windowHeight = 480;
    App app(o);
    ASSERT_TRUE(app.openWindow());
    auto renderer = Renderer::create();
    ASSERT_TRUE(renderer);
    DisplaySystem display;
    display.connect(app);
    display.stage().setColor(0x336699);
    Connection c = renderer->attach(app, display);
    harness::Harness h(app);
    renderer->installScreenshotter(h);
    // The screenshot needs a drawn frame, and this step makes it: the test never calls renderFrame
    // itself.
    app.step();
    // The process id in the name keeps test runs at the same time from overwriting each other's
    // file.
    const fs::path file = fs::temp_directory_path() / ("shot_" + std::to_string(::getpid()) + ".png");
    h.writeScreenshot(file);
    auto back = Bitmap::load(file);
    // Removed before the checks, since a failing ASSERT leaves the test at once and would leave
    // the file behind.
    fs::remove(file);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->width, 800);
    EXPECT_EQ(back->height, 480);
    // PNG loses nothing, so the stage colour 0x336699 must come back exactly.
    EXPECT_EQ(at(*back, 400, 240), (Rgba{0x33, 0x66, 0x99, 255}));
}

TEST(render_Renderer, display_objects_draw_through_gl) {
    auto window = Window::create("display", 1024, 600, true);
    ASSERT_TRUE(window);
    auto renderer = Renderer::create();
    ASSERT_TRUE(renderer);
    auto root = Container::create();

    // A persistent render texture: white first, then a corner rubbed out with Erase.
    auto canvas = RenderTexture::create(40, 40);
    root->addChild(canvas);
    canvas->draw(Quad::create(40, 40, 0xFFFFFF));
    // A pixel mask: only the left half of the red square shows.
    auto masked = Container::create();
    masked->setPosition(100, 0);
    masked->addChild(Quad::create(40, 40, 0xFF0000));
    // The mask is 20 wide in the container's own units, so on the stage red remains from x = 100
    // up to 120; x = 110 is probed inside and x = 130 outside.
    masked->setMask(Quad::create(20, 40));
    root->addChild(masked);
    // A colour-matrix filter swapping red and blue.
    auto filtered = Quad::create(20, 20, 0xC86432);
    filtered->setPosition(200, 0);
    // Four rows of five, one row for each output channel. The first row takes blue for red and the
    // third takes red for blue, so 0xC86432, which is (200, 100, 50), turns into (50, 100, 200).
    filtered->setFilter(FragmentFilter::colorMatrix({0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 1, 0}));
    root->addChild(filtered);

    auto frame = [&] { renderer->renderFrame([&](Painter& p) { root->draw(p, {}); }, Viewport{1024, 600}); };
    // The canvas is shown once before the erase, so the second frame proves that a later draw adds
    // to what the texture already holds instead of starting afresh.
    frame();
    canvas->draw(Quad::create(20, 20), BlendMode::Erase);
    frame();
    Bitmap s = renderer->readStage();
    EXPECT_EQ(at(s, 10, 10), (Rgba{0, 0, 0, 255}));  // erased: the black stage shows through
    EXPECT_EQ(at(s, 30, 10), (Rgba{255, 255, 255, 255}));
    // The hole was rubbed out at the top left. If the texture were shown upside down, it would
    // appear here at y = 30 instead of at y = 10.
    EXPECT_EQ(at(s, 10, 30), (Rgba{255, 255, 255, 255}));  // the canvas is upright
    EXPECT_EQ(at(s, 110, 20), (Rgba{255, 0, 0, 255}));
    EXPECT_EQ(at(s, 130, 20), (Rgba{0, 0, 0, 255}));
    EXPECT_TRUE(near(at(s, 210, 10), {50, 100, 200, 255}));
    EXPECT_EQ(at(s, 230, 10), (Rgba{0, 0, 0, 255}));
}

// A small scene of an atlas image, text and a clipped container, against a stored picture.
// Set CASTLE_WRITE_REFERENCE=1 to write the picture anew (then look at it before committing).
// The fixed passes of a frame: the window clear goes (the stage covers it), the stage clear
// goes under an opaque full-stage background, and the picture is what the clears would give.
TEST(render_Renderer, a_frame_clears_only_what_its_drawing_leaves_uncovered) {
    auto window = Window::create("passes", 1024, 600, true);
    ASSERT_TRUE(window);
    auto renderer = Renderer::create();
    ASSERT_TRUE(renderer);
    std::vector<std::uint8_t> px(64 * 64 * 4, 255);
    // Only the red bytes change, from 0 to 255 over the picture. Alpha stays 255, which makes the
    // texture opaque, and the varying red makes a misplaced background show up in the comparison.
    for (std::size_t i = 0; i < px.size(); i += 4) px[i] = static_cast<std::uint8_t>(i / 64);
    auto background = Image::create(Texture::fromPixels(64, 64, px.data()));
    background->setWidth(1024);
    background->setHeight(600);
    auto root = Container::create();
    root->addChild(background);
    root->addChild(Quad::create(10, 10, 0x00FF00));
    const Viewport vp{1024, 600};
    // The stage colour is pure blue, which the background picture never contains, so a missing or
    // needless clear can be told from the picture.
    auto frame = [&] { renderer->renderFrame([&](Painter& p) { root->draw(p, {}); }, vp, 0x0000FF); };

    frame();
    // The opaque background covers the whole stage and is drawn first, so nothing of the stage
    // colour could be seen.
    EXPECT_EQ(renderer->painter().clears(), 0) << "opaque background first";
    const Bitmap covered = renderer->readStage();
    background->setAlpha(0.5f);
    frame();
    EXPECT_EQ(renderer->painter().clears(), 1) << "a faded background needs the stage colour";
    // The wide tolerance allows for the half-faded picture: its red of at most 255 and its green
    // of 255 each add about 128 over the blue.
    EXPECT_TRUE(near(at(renderer->readStage(), 500, 300), {0, 0, 255, 255}, 130));
    background->setAlpha(1);
    frame();
    // Byte for byte the first picture again, so nothing of the faded frame before it is left over.
    EXPECT_EQ(renderer->readStage().rgba, covered.rgba);
    // With nothing to draw there is no cover at all, and without the clear the last frame would
    // still be seen.
    root->removeChildren();
    frame();
    EXPECT_EQ(renderer->painter().clears(), 1);
    EXPECT_EQ(at(renderer->readStage(), 500, 300), (Rgba{0, 0, 255, 255}));
}

TEST(render_Renderer, reference_scene_matches_the_stored_picture) {
    if (!FontRegistry::defaultFont()) GTEST_SKIP() << "DejaVu Sans is not installed";
    auto window = Window::create("reference", 1024, 600, true);
    ASSERT_TRUE(window);
    auto renderer = Renderer::create();
    ASSERT_TRUE(renderer);

    // A 64 by 32 atlas picture: a red-yellow gradient tile and a blue ring, the ring trimmed.
    Bitmap pic;
    pic.width = 64;
    pic.height = 32;
    pic.rgba.assign(64 * 32 * 4, 0);
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x) {
            std::uint8_t* p = pic.pixel(x, y);
            // The tile's green climbs by 8 a column, from 0 to 248, which runs from red to nearly
            // yellow.
            p[0] = 255, p[1] = static_cast<std::uint8_t>(x * 8), p[2] = 0, p[3] = 255;
            // 15.5 is the middle of 32 pixels numbered 0 to 31, so the ring comes out symmetrical.
            float dx = static_cast<float>(x) - 15.5f, dy = static_cast<float>(y) - 15.5f;
            float r = std::sqrt(dx * dx + dy * dy);
            // The ring lies between radius 9 and 14, with half-transparent pixels in its inner and
            // outer unit to exercise blending. It touches only pixels 2 to 29 of its tile, so the
            // atlas can trim one pixel from each side without cutting into it.
            if (r > 9 && r < 14) {
                std::uint8_t* q = pic.pixel(x + 32, y);
                q[0] = 40, q[1] = 80, q[2] = 255, q[3] = r < 10 || r > 13 ? 128 : 255;
            }
        }
    auto atlas = TextureAtlas::create(
        Texture::fromPixels(pic.width, pic.height, pic.rgba.data()),
        "<TextureAtlas imagePath='scene.png'><SubTexture name='tile' x='0' y='0' width='32' height='32'/>"
        "<SubTexture name='ring, blue' x='33' y='1' width='30' height='30' frameX='-1' frameY='-1' frameWidth='32' "
        "frameHeight='32'/></TextureAtlas>");
    ASSERT_TRUE(atlas);

    auto root = Container::create();
    auto tile = Image::create(atlas->getTexture("tile"));
    tile->setPosition(10, 10);
    tile->setScale(2);
    root->addChild(tile);
    auto ring = Image::create(atlas->getTexture("ring, blue"));
    ring->setPosition(60, 40);
    root->addChild(ring);
    auto clipped = Container::create();
    clipped->setPosition(150, 20);
    clipped->setClipRect(Rect{0, 0, 60, 40});
    auto big = Image::create(atlas->getTexture("tile"));
    // At three times its size the tile is 96 by 96 and spans -20 to 76 across and -10 to 86 down.
    // It therefore reaches past the 60 by 40 clip on every side, and all four clip edges are
    // tested.
    big->setScale(3);
    big->setPosition(-20, -10);
    clipped->addChild(big);
    root->addChild(clipped);
    auto text = TextField::create(236, 40, "Castle ready!", "", 22, 0xFFFFFF, true);
    text->setPosition(10, 100);
    root->addChild(text);

    renderer->renderFrame([&](Painter& p) { root->draw(p, {}); }, Viewport{1024, 600}, 0x202830);
    // The top-left corner of the stage, where the scene is.
    Bitmap stage = renderer->readStage();
    Bitmap shot;
    shot.width = 256;
    shot.height = 150;
    // Rows of the stage are 1024 pixels wide, so the 256 by 150 corner has to be copied row by
    // row.
    for (int y = 0; y < shot.height; ++y)
        shot.rgba.insert(shot.rgba.end(), stage.pixel(0, y), stage.pixel(0, y) + shot.width * 4);

    const fs::path reference = fs::path(CASTLE_SOURCE_DIR) / "tests/runtime/render/reference_scene.png";
    // Only the presence of the variable counts, so even a value of 0 writes the picture. Such a
    // run ends as skipped, because it has compared nothing.
    if (std::getenv("CASTLE_WRITE_REFERENCE")) {
        ASSERT_TRUE(shot.savePng(reference));
        GTEST_SKIP() << "wrote " << reference;
    }
    auto expected = Bitmap::load(reference);
    ASSERT_TRUE(expected) << "missing " << reference;
    // The loop below reads both pictures at the same coordinates, so unequal sizes must end the
    // test here.
    ASSERT_EQ(expected->width, shot.width);
    ASSERT_EQ(expected->height, shot.height);
    int worst = 0, wx = 0, wy = 0;
    for (int y = 0; y < shot.height; ++y)
        for (int x = 0; x < shot.width; ++x)
            for (int c = 0; c < 4; ++c) {
                // Alpha is compared like the colours. Only the largest difference and the first
                // pixel that has it are kept, which gives one message in place of thousands.
                int d = std::abs(shot.pixel(x, y)[c] - expected->pixel(x, y)[c]);
                if (d > worst) worst = d, wx = x, wy = y;
            }
    EXPECT_LE(worst, 2) << "worst difference at " << wx << "," << wy;
}

}  // namespace
}  // namespace rt

namespace rt {
namespace {

// What the straight-to-window path must draw exactly as the stage framebuffer does: edges on
// pixel centres (odd sizes about a centred pivot), a turned picture, a fractional clip, a mask,
// a colour matrix, a render texture rubbed out, blends that read the target.
ContainerPtr awkwardScene() {
    // The odd size of 33 by 17 puts the middle of the picture on half a pixel.
    std::vector<std::uint8_t> px(33 * 17 * 4);
    for (std::size_t i = 0; i < px.size(); i += 4) {
        // The casts wrap at 256, which gives a busy pattern: at i = 52 red is 260 - 256 = 4. Every
        // third pixel, starting with the first, has alpha 140, so the texture is not opaque.
        px[i] = static_cast<std::uint8_t>(i * 5), px[i + 1] = static_cast<std::uint8_t>(i / 7);
        px[i + 2] = 90, px[i + 3] = (i / 4) % 3 ? 255 : 140;
    }
    auto texture = Texture::fromPixels(33, 17, px.data());
    auto root = Container::create();
    root->addChild(Quad::create(1024, 600, 0x304050));
    for (int i = 0; i < 6; ++i) {
        auto img = Image::create(texture);
        img->setPivot(16.5f, 8.5f);
        // The pivot is the picture's middle, so at scale 1 the first image has its left edge at 60
        // - 16.5 = 43.5, right on a pixel centre, where the smallest shift in either path changes
        // which pixels are covered.
        img->setPosition(60.0f + static_cast<float>(i) * 70, 300.5f + static_cast<float>(i % 2) * 0.5f);
        img->setScale(1.0f + static_cast<float>(i) * 0.5f);
        img->setRotation(i == 3 ? 0.4f : 0.0f);
        img->setBlendMode(i == 4 ? BlendMode::Multiply : i == 5 ? BlendMode::Screen : BlendMode::Auto);
        root->addChild(img);
    }
    auto clipped = Container::create();
    // The clip runs from 500.5 to 572 across and from 20.25 to 53.75 down. The quad inside it
    // spans 480 to 680 and 0 to 100, so each visible edge comes from the clip and not from the
    // quad.
    clipped->setClipRect(Rect{500.5f, 20.25f, 71.5f, 33.5f});
    clipped->addChild(Quad::create(200, 100, 0xFFAA00));
    clipped->childAt(0)->setPosition(480, 0);
    root->addChild(clipped);
    auto masked = Container::create();
    masked->setPosition(700.5f, 400.5f);
    masked->addChild(Quad::create(61, 41, 0x00FF80));
    auto shape = Quad::create(31, 41);
    shape->setRotation(0.3f);
    masked->setMask(shape);
    root->addChild(masked);
    auto filtered = Image::create(texture);
    filtered->setPosition(820.5f, 100);
    filtered->setScale(3);
    filtered->setFilter(FragmentFilter::inverted());
    root->addChild(filtered);
    auto canvas = RenderTexture::create(41, 23);
    canvas->setPosition(900.5f, 500.5f);
    canvas->draw(Quad::create(41, 23, 0xFFFFFF));
    canvas->draw(Quad::create(15, 15), BlendMode::Erase);
    root->addChild(canvas);
    auto faded = Quad::create(101, 51, 0xFF00FF);
    faded->setPosition(300.5f, 500);
    // 0.37 * 255 is 94.35, so the blend has to round, and two paths that round differently would
    // not agree.
    faded->setAlpha(0.37f);
    root->addChild(faded);
    return root;
}

TEST(render_Renderer, a_window_the_stage_size_shows_the_stage_picture_drawn_straight_into_it) {
    auto window = Window::create("straight", 1024, 600, true);
    ASSERT_TRUE(window);
    auto renderer = Renderer::create();
    ASSERT_TRUE(renderer);
    ContainerPtr root = awkwardScene();
    const Viewport vp{1024, 600};
    ASSERT_TRUE(renderer->renderFrame([&](Painter& p) { root->draw(p, {}); }, vp, 0x102030));
    // Noted before readStage draws the frame once more, to show that the extra drawing is not
    // added to the frame's count.
    const int drawCalls = renderer->painter().drawCalls();
    // Also taken before readStage, so it is the window just as the frame left it.
    const Bitmap shown = readBackBuffer(1024, 600);
    Bitmap stage = renderer->readStage();  // drawn now, from the frame's own drawing
    EXPECT_EQ(renderer->painter().drawCalls(), drawCalls) << "reading a picture is not a frame";
    ASSERT_EQ(stage.rgba.size(), shown.rgba.size());
    int differing = 0;
    // The end of the range is exclusive, so i to i + 3 compares red, green and blue and leaves out
    // the window's alpha. Any differing pixel counts once.
    for (std::size_t i = 0; i < stage.rgba.size(); i += 4)
        if (!std::equal(stage.rgba.begin() + static_cast<std::ptrdiff_t>(i),
                        stage.rgba.begin() + static_cast<std::ptrdiff_t>(i + 3),
                        shown.rgba.begin() + static_cast<std::ptrdiff_t>(i)))
            ++differing;
    EXPECT_EQ(differing, 0);
    // Here all four channels must match, alpha included.
    EXPECT_EQ(renderer->readWindow(vp).rgba, stage.rgba);

    // Rendering stops on a straight frame: the window keeps that picture, not what comes after.
    root->removeChildren();
    // An empty frame in between replaces the picture, so what is found after stopping must come
    // from the frame drawn next and not from the first one.
    renderer->renderFrame([&](Painter& p) { root->draw(p, {}); }, vp, 0x102030);
    root = awkwardScene();
    renderer->renderFrame([&](Painter& p) { root->draw(p, {}); }, vp, 0x102030);
    renderer->setStopped(true);
    bool called = false;
    EXPECT_FALSE(renderer->renderFrame([&](Painter&) { called = true; }, vp));
    EXPECT_FALSE(called);
    EXPECT_EQ(readBackBuffer(1024, 600).rgba, shown.rgba);
    EXPECT_EQ(renderer->readStage().rgba, stage.rgba);
    renderer->setStopped(false);
}

// Shut gates of an opaque picture over the awkward scene: the picture is the gates' alone,
// and what they hide costs no draw call.
TEST(render_Renderer, what_shut_gates_hide_is_left_out_and_the_picture_is_the_same) {
    auto window = Window::create("gates", 1024, 600, true);
    ASSERT_TRUE(window);
    auto renderer = Renderer::create();
    ASSERT_TRUE(renderer);
    std::vector<std::uint8_t> px(64 * 75 * 4, 255);
    // The red reaches 19196 / 97 = 197 at most and never wraps; alpha stays 255, which the
    // opaque() check below relies on.
    for (std::size_t i = 0; i < px.size(); i += 4) px[i] = static_cast<std::uint8_t>(i / 97);
    auto leaf = Texture::fromPixels(64, 75, px.data());
    ASSERT_TRUE(leaf->opaque());
    auto gates = Container::create();
    // Each leaf is 64 * 8 = 512 wide and 75 * 8 = 600 high. The negative scale mirrors the first
    // about x = 512, so it covers 0 to 512 and the second 512 to 1024; together they fill the
    // stage without a gap.
    for (float scaleX : {-8.0f, 8.0f}) {
        auto g = gates->addChild(Image::create(leaf));
        g->setScaleX(scaleX);
        g->setScaleY(8);
        g->setX(512);
    }
    const Viewport vp{1024, 600};
    // The gates by themselves give the picture and the draw count that the full scene is measured
    // against.
    renderer->renderFrame([&](Painter& p) { gates->draw(p, {}); }, vp);
    const Bitmap alone = renderer->readStage();
    const int aloneCalls = renderer->painter().drawCalls();

    ContainerPtr root = awkwardScene();
    // Added last, the gates are drawn over everything else in the scene.
    root->addChild(gates);
    renderer->renderFrame([&](Painter& p) { root->draw(p, {}); }, vp);
    EXPECT_EQ(renderer->painter().drawCalls(), aloneCalls);
    EXPECT_EQ(renderer->readStage().rgba, alone.rgba);
    // Child 1 is the right leaf. Moved by one unit, it leaves the column at x = 512 open, so the
    // scene behind can no longer be left out.
    gates->childAt(1)->setX(513);  // a column shows: everything is drawn again
    renderer->renderFrame([&](Painter& p) { root->draw(p, {}); }, vp);
    // A lower bound, so the test does not depend on exactly how the scene is split into draw
    // calls.
    EXPECT_GT(renderer->painter().drawCalls(), aloneCalls + 5);
}

}  // namespace
}  // namespace rt
