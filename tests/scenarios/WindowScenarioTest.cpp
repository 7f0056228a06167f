// An in-process App with the display system, the harness and the window layer: a test
// screen opens a small window, and a script taps its buttons by caption.
#include "game/base/Game.h"
#include "game/base/Global.h"
#include "game/base/ScreenBase.h"
#include "game/base/SoundAsset.h"
#include "game/base/cButton.h"
#include "game/managers/TutorialManager.h"
#include "game/managers/WindowManager.h"
#include "game/windows/AllScreen/WindowHarness.h"
#include "runtime/app/App.h"
#include "runtime/display/DisplayHarness.h"
#include "runtime/display/DisplaySystem.h"
#include "runtime/display/Quad.h"
#include "runtime/harness/Harness.h"
#include "runtime/render/Bitmap.h"
#include "runtime/render/Renderer.h"
#include "runtime/render/Texture.h"
#include "runtime/render/TextureAtlas.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <vector>

namespace {

// Valid only while a Rig is alive: its constructor sets windowManager and its destructor resets
// Global.
game::WindowManager& windows() { return *game::Global::getInstance().windowManager; }

// Counts the Yes answers. It is global because the window's handler is static, and each new Rig
// sets it back to 0.
int g_yes = 0;

// "Leave the level?" with Yes and No; Yes counts and closes, No closes.
struct WAskLeave {
    // Scripts name the window by the part after the double colon, so expect-window WAskLeave
    // refers to this type.
    static constexpr std::string_view qualifiedName = "windows.AllScreen::WAskLeave";
    static inline std::shared_ptr<rt::Container> container;
    static inline game::ObjectsDictionary objectsDictionary;
    // The type has only static members because showWindow takes it as a template argument and no
    // object is made. The data argument is not used here.
    static void show(const game::WindowData*) {
        windows().showSmallWindow("Leave?", "Your progress will be lost.", "Yes", "No");
    }
    // The id is the button's caption, so it must match the text passed in show. Any id other than
    // Yes closes the window without counting.
    static void handleButton(const std::string& id) {
        if (id == "Yes") ++g_yes;
        windows().hideCurrentActiveWindow();
    }
};

// A big window with three buttons, for the picture.
struct WRewards {
    static constexpr std::string_view qualifiedName = "windows.AllScreen::WRewards";
    static inline std::shared_ptr<rt::Container> container;
    static void show(const game::WindowData*) {
        // The doubled backslash passes a backslash and the letter n to the window, not a line
        // break character.
        windows().showBigWindow("Rewards", "Coins, gems and a pinch of luck.\\nCome back tomorrow!", "Claim", "Later",
                                "Share");
    }
    static void handleButton(const std::string&) { windows().hideCurrentActiveWindow(); }
};

// One solid colour per region of a small window atlas.
std::shared_ptr<rt::TextureAtlas> colouredAtlas() {
    // The regions must not overlap, since each is painted over its whole area. The panel fills the
    // left 520 columns and the buttons stand one below the other from x 520 on.
    struct Region {
        const char* name;
        rt::Rect r;
        std::uint32_t rgb;
    } regions[] = {
        {"widget_BG", {0, 0, 520, 540}, 0x7A4E2D},
        {"blue_button", {520, 0, 170, 62}, 0x2F6FD0},
        {"close_button", {520, 70, 58, 58}, 0xC03030},
        {"green_button_small", {520, 140, 112, 50}, 0x3FA04A},
    };
    // Large enough for every region: the rightmost edge is 520 + 170 = 690 and the lowest is 540.
    // A bigger region needs these raised too, or the fill below writes past the buffer.
    const int w = 700, h = 540;
    // Starts fully transparent, so the gaps between regions stay invisible.
    std::vector<std::uint8_t> px(static_cast<std::size_t>(w * h * 4), 0);
    for (const auto& reg : regions)
        for (int y = static_cast<int>(reg.r.y); y < reg.r.y + reg.r.height; ++y)
            for (int x = static_cast<int>(reg.r.x); x < reg.r.x + reg.r.width; ++x) {
                // Four bytes per pixel, row by row: the pixel at x 520, y 0 starts at byte 2080.
                std::uint8_t* p = &px[static_cast<std::size_t>((y * w + x) * 4)];
                // Splits 0xRRGGBB into red, green and blue bytes, so 0x7A4E2D becomes 7A, 4E, 2D,
                // followed by full alpha.
                p[0] = static_cast<std::uint8_t>(reg.rgb >> 16);
                p[1] = static_cast<std::uint8_t>(reg.rgb >> 8);
                p[2] = static_cast<std::uint8_t>(reg.rgb);
                p[3] = 255;
            }
    auto atlas =
        rt::TextureAtlas::create(rt::Texture::fromPixels(w, h, px.data()), std::vector<rt::TextureAtlas::Region>{});
    for (const auto& reg : regions) atlas->addRegion(reg.name, reg.r);
    return atlas;
}

// A screen with one button that opens the question; Back closes the top window.
class TestScreen : public game::ScreenBase {
public:
    TestScreen() : ScreenBase(game::ScreenId{1}, "TestScreen") {}
    // Needs the _gameS layer and the window atlas in place, so Rig calls it after setting both.
    void buildUI() override {
        auto& layer = *game::Global::getInstance()._gameS;
        layer.addChild(rt::Quad::create(1024, 600, 0x305070));
        open = game::cButton::create(windows().windowAtlas->getTexture("blue_button"), "Open", "brady", 25, 0xFFFFFF);
        open->setPosition(100, 100);
        layer.addChild(open);
        link = open->addEventListener(rt::EventType::Triggered, [](rt::Event&) { windows().showWindow<WAskLeave>(); });
    }
    void OnKeyDown(int keyCode) override {
        if (keyCode == rt::Key::Escape || keyCode == rt::Key::Back) windows().closeByBackKey();
    }
    game::cButtonPtr open;
    rt::Connection link;
};

// Builds the whole in-process setup in its constructor and takes it down in its destructor. The
// app comes first among the members because the harness is built on it; members are destroyed in
// reverse order, so the app outlives the rest.
struct Rig {
    rt::App app{headless()};
    rt::harness::Harness harness{app};
    rt::DisplaySystem display;
    std::shared_ptr<game::Game> root;
    TestScreen screen;
    rt::Connection keys;
    std::unique_ptr<rt::Renderer> renderer;
    rt::Connection drawing;

    // With a renderer the textures need the GL context first.
    explicit Rig(bool draw = false) {
        // The renderer stays null when drawing was not asked for or no window could be opened. The
        // drawing test checks for this and skips.
        if (draw && app.openWindow()) renderer = rt::Renderer::create();
        if (renderer) {
            drawing = renderer->attach(app, display);
            renderer->installScreenshotter(harness);
        }
        display.connect(app);
        rt::installDisplayHarness(harness, display.stage());
        game::installWindowHarness(harness);
        // Clears what an earlier test may have left in the shared Global before this Rig fills it.
        game::Global::reset();
        auto& g = game::Global::getInstance();
        g._soundAsset = std::make_unique<game::SoundAsset>();
        root = game::Game::create();
        g._game = root.get();
        display.stage().addChild(root);
        // The layers this test needs, bottom to top: screen, tutorial, windows.
        g._gameS = root->addChild(rt::Container::create());
        g.tutorialManager = root->addChild(game::TutorialManager::create());
        g.windowManager = root->addChild(game::WindowManager::create());
        // The atlas has to be set before buildUI, which takes the Open button's texture from it.
        g.windowManager->windowAtlas = colouredAtlas();
        g.windowManager->initWindow();
        screen.Start();
        screen.buildUI();
        keys = app.addInputHandler([this](const rt::InputEvent& e) {
            if (e.type == rt::InputEvent::Type::KeyDown) screen.OnKeyDown(e.keyCode);
        });
        g_yes = 0;
    }
    // The screen is killed while Global and the window manager still exist, since closing windows
    // needs them. The drawing connection is cut before the renderer it came from is released, and
    // the app is still alive at that point.
    ~Rig() {
        screen.Kill();
        display.stage().removeAll(true);
        game::Global::reset();
        drawing.disconnect();
        renderer.reset();
    }
    // Static because it is called to initialise app, before the other members exist.
    static rt::Options headless() {
        rt::Options o;
        o.headless = true;
        return o;
    }
    // The file name is only a label for messages, which is why an error below reads windows.txt:1.
    int run(const std::string& script) { return harness.runCommands(rt::harness::parseScript(script), "windows.txt"); }
};

// Covers both ways out of the window: an answer by caption, and Escape, which must not count as
// Yes.
TEST(WindowScenario, a_script_opens_a_window_and_answers_it_by_caption) {
    Rig rig;
    const int status = rig.run(
        "expect-window none\n"
        "tap-text Open\n"
        "expect-window WAskLeave\n"
        "expect-field windows [\"WAskLeave\"]\n"
        "expect-text Your progress will be lost.\n"
        "wait 0.5\n"
        "tap-text Yes\n"
        "tap-text Yes\n"  // the window is closing: no second answer
        "wait 0.5\n"
        "expect-window none\n"
        "expect-no-text Leave?\n"
        "tap-text Open\n"
        "wait 0.5\n"
        "key Escape\n"
        "wait 0.5\n"
        "expect-window none\n"
        "expect-field windows []\n");
    EXPECT_EQ(status, 0);
    // Yes is tapped twice in a row but counted once, because the first tap has already started the
    // closing.
    EXPECT_EQ(g_yes, 1);

    // Leaving the screen closes every window and empties the pools.
    ASSERT_EQ(rig.run("tap-text Open\nexpect-window WAskLeave\n"), 0);
    // Called while the window is still open, with no wait afterwards, so the checks below see what
    // Kill itself leaves behind.
    rig.screen.Kill();
    EXPECT_EQ(windows().currentActiveWindow(), "");
    EXPECT_EQ(windows().buttonPool->size(), 0);
    EXPECT_EQ(windows().spritePool->size(), 0);

    // This script is meant to fail, so its message is captured and checked for the script line,
    // the command, and the found and expected window.
    testing::internal::CaptureStderr();
    EXPECT_EQ(rig.run("expect-window WAskLeave\n"), 1);
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("windows.txt:1: expect-window: the top window is none, expected WAskLeave"), std::string::npos)
        << err;
}

// The two layouts drawn over the test screen; the pictures are left in the temp folder
// (castle-windows/) for a look.
TEST(WindowScenario, big_and_small_windows_drawn_over_a_screen) {
    Rig rig(true);
    if (!rig.renderer) GTEST_SKIP() << "no GL context";
    const auto dir = std::filesystem::temp_directory_path() / "castle-windows";
    const std::string small = (dir / "small.png").string(), big = (dir / "big.png").string();
    const int status = rig.run(
        "tap-text Open\n"
        "wait 0.6\n"
        "screenshot " +
        small +
        "\n"
        "key Escape\n"
        "wait 0.5\n");
    ASSERT_EQ(status, 0);
    // Opened straight from code, since no button on the test screen leads to this window.
    windows().showWindow<WRewards>();
    ASSERT_EQ(rig.run("wait 0.6\nscreenshot " + big + "\n"), 0);

    // Read while the big window is still open, after its opening wait has passed.
    const rt::Bitmap picture = rig.renderer->readStage();
    // Packs a pixel into 0xRRGGBB so that it can be compared with the atlas colours.
    auto rgb = [&](int x, int y) {
        const std::uint8_t* p = picture.pixel(x, y);
        return (p[0] << 16) | (p[1] << 8) | p[2];
    };
    auto near = [](int a, int b) {
        // Compares channel by channel and allows a difference of 2 in each, which leaves room for
        // rounding in the blend.
        for (int shift : {16, 8, 0})
            if (std::abs(((a >> shift) & 0xFF) - ((b >> shift) & 0xFF)) > 2) return false;
        return true;
    };
    // The screen shows through the quad at a fifth of its brightness.
    EXPECT_TRUE(near(rgb(20, 20), 0x0A1016)) << std::hex << rgb(20, 20);
    // The panel is drawn at full strength, and the three buttons stand at 512 - d, 512, 512 + d.
    EXPECT_TRUE(near(rgb(512, 400), 0x7A4E2D)) << std::hex << rgb(512, 400);
    // 170 is the width of the blue_button region in the atlas, so a change there has to be made
    // here too.
    const int d = game::WindowManager::bigButtonOffset(3, 170);
    // Each point lies 80 pixels from its button's centre, just inside the half width of 85.
    for (int x : {512 - d - 80, 512 + d + 80, 512 - 80})
        EXPECT_TRUE(near(rgb(x, 540), 0x2F6FD0)) << x << " " << std::hex << rgb(x, 540);
    EXPECT_TRUE(near(rgb(760, 45), 0xC03030)) << std::hex << rgb(760, 45);
    EXPECT_TRUE(std::filesystem::exists(small));
}

}  // namespace
