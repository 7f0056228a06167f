/*
 * Builds a fresh game shell for each test in a temporary content folder, with audio in recording
 * mode, and takes it down again afterwards. A test overrides the platform or the content hook,
 * hands a screen to start(), then steps frames, injects input and checks screens, sounds and
 * logged warnings. The game's singletons are shared by the whole process, so they are reset both
 * before building and while tearing down. The runtime objects belong to the fixture, and the game
 * side only borrows them, so the order of building and releasing matters.
 */
#pragma once

#include "support/SilentWav.h"

// The game shell on a headless App: the display system, Global after init, the root display
// on the stage. Tests step frames with step(n) on the virtual clock.

#include "game/ButtonID.h"
#include "game/LanguageClass.h"
#include "game/TGlobalClass.h"
#include "game/TPlayerData.h"
#include "game/TSaveData.h"
#include "game/base/Game.h"
#include "game/base/Global.h"
#include "game/base/ResetAllState.h"
#include "game/base/ScreenBase.h"
#include "game/base/Screens.h"
#include "game/base/ShellHarness.h"
#include "game/base/SoundAsset.h"
#include "game/base/TSettings.h"
#include "game/base/cImage.h"
#include "game/base/cQuad.h"
#include "game/base/gameEngine.h"
#include "game/base/sound/SoundLib.h"
#include "runtime/app/App.h"
#include "runtime/audio/AudioSystem.h"
#include "runtime/core/Log.h"
#include "runtime/display/DisplaySystem.h"
#include "runtime/input/InputEvent.h"
#include "runtime/render/Bitmap.h"

#include <gtest/gtest.h>

#include <unistd.h>
#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace testsupport {

// A screen that records the frames on which its life-cycle calls ran.
class ProbeScreen : public game::ScreenBase {
public:
    ProbeScreen(int id, std::string name, std::function<std::uint64_t()> frame)
        : ScreenBase(game::ScreenId{id}, name), m_frame(std::move(frame)) {}
    void onStart() override {
        // The frame number comes from a callback, so the screen needs no knowledge of the app.
        // With readyAtStart set to false the screen is not marked ready here, and the test decides
        // when that happens.
        startFrames.push_back(m_frame());
        if (readyAtStart) ready = true;
    }
    void onKill() override { killFrames.push_back(m_frame()); }
    // It has no files to load.
    bool loadsFiles() const override { return false; }
    void OnKeyDown(int keyCode) override { keys.push_back(keyCode); }

    bool readyAtStart = true;
    std::vector<std::uint64_t> startFrames, killFrames;
    std::vector<int> keys;

private:
    std::function<std::uint64_t()> m_frame;
};

class ShellFixture : public testing::Test {
protected:
    // Builds everything but does not put the root display on the stage (start() does).
    void SetUp() override {
        resetStatics();
        // setSink hands back the sink it replaces, which is kept for TearDown. The new one
        // captures this fixture, so it must be replaced before the fixture is destroyed.
        m_logSink = rt::Log::setSink([this](rt::LogLevel level, std::string_view m) {
            if (level >= rt::LogLevel::Warning) logs.emplace_back(m);
        });
        // The process id and the test name keep test processes that run side by side out of each
        // other's files; the folder is emptied first in case an earlier run left something under
        // the same name.
        content =
            std::filesystem::temp_directory_path() / ("castle_shell_" + std::to_string(::getpid()) + "_" +
                                                      testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(content);
        std::filesystem::create_directories(content);
        prepareContent();
        rt::Options o;
        o.headless = true;
        o.platform = platform();
        app = std::make_unique<rt::App>(o);
        audio = std::make_unique<rt::audio::AudioSystem>(*app, rt::audio::AudioSystem::Mode::Recording);
        display = std::make_unique<rt::DisplaySystem>();
        // The display system is connected to the app, and the platform and content folder are set,
        // before Global's init() runs, so init() finds them all in place.
        display->connect(*app);
        game::TGlobalClass::applyDesktop(platform() == "desktop");
        global().appFolder = content;
        global().init();
        // The first letter picks the length: "music" gets 5000 ms, long enough to still be playing
        // while a test steps many frames, and the two gate sounds get 200 ms. They are decoded
        // from memory, so the content folder needs no sound files.
        for (const char* name : {"gate_close", "gate_open", "music"}) {
            auto wav = silentWav(name[0] == 'm' ? 5000 : 200);
            sound().addSound(name, audio->decode(wav.data(), wav.size(), name));
        }
        global()._stage = &display->stage();
        root = game::Game::create();
    }
    void TearDown() override {
        // The root leaves the stage and is released while the display system still exists. The
        // statics are reset before display, audio and app go, since Global holds a plain pointer
        // to the display's stage, and once more at the end so the next test starts from a clean
        // state.
        if (root) root->removeFromParent(true);
        root.reset();
        resetStatics();
        display.reset();
        audio.reset();
        app.reset();
        std::error_code ec;
        // The error code overload keeps a failed delete from throwing out of the teardown.
        std::filesystem::remove_all(content, ec);
        rt::Log::setSink(std::move(m_logSink));
        resetStatics();
    }
    // Read twice in SetUp, for the app's options and for the game's desktop switch, so an override
    // must give the same answer each time. Only "desktop" turns that switch on.
    virtual std::string platform() const { return "mobile"; }
    // Writes the test's content files before Global.init (the folder is empty otherwise).
    virtual void prepareContent() {}

    // Content files, relative to the content folder.
    void writeText(const std::string& rel, const std::string& text) {
        const auto path = content / rel;
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << text;
    }
    void writePicture(const std::string& rel, int w, int h) {
        rt::Bitmap b;
        b.width = w;
        b.height = h;
        // Four bytes a pixel, all 255: an opaque white picture. The cast comes first so that the
        // product is computed in size_t rather than int.
        b.rgba.assign(static_cast<std::size_t>(w) * h * 4, 255);
        const auto path = content / rel;
        std::filesystem::create_directories(path.parent_path());
        const bool jpg = path.extension() == ".jpg";
        ASSERT_TRUE(jpg ? b.saveJpg(path) : b.savePng(path)) << rel;
    }
    void writeWav(const std::string& rel, int ms) {
        const auto wav = silentWav(ms);
        const auto path = content / rel;
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary)
            .write(reinterpret_cast<const char*>(wav.data()), static_cast<std::streamsize>(wav.size()));
    }
    // An atlas of 40 by 20 regions side by side: <base>.png and <base>.xml.
    void writeAtlas(const std::string& base, const std::vector<std::string>& names) {
        // Three names give a 120 by 20 picture with regions at x 0, 40 and 80. An empty list still
        // gives a picture 40 wide, as a width of zero would leave no picture to save.
        writePicture(base + ".png", 40 * static_cast<int>(std::max<std::size_t>(1, names.size())), 20);
        std::string xml = "<TextureAtlas imagePath=\"" + std::filesystem::path(base).filename().string() + ".png\">";
        for (std::size_t i = 0; i < names.size(); ++i)
            xml += "<SubTexture name=\"" + names[i] + "\" x=\"" + std::to_string(40 * i) +
                   "\" y=\"0\" width=\"40\" height=\"20\"/>";
        writeText(base + ".xml", xml + "</TextureAtlas>");
    }

    static void resetStatics() { game::resetAllState(); }

    static std::vector<std::uint8_t> silentWav(int ms) { return testsupport::silentWav(ms); }

    // The mixer's music and effect volumes, and how often an effect was played.
    static double musicVolume() {
        return game::SoundLib::getInstance().channel(game::SoundLib::kMusicChannel).transform.volume;
    }
    static double sfxVolume() { return game::SoundLib::getInstance().channel(0).transform.volume; }
    static bool musicPaused() {
        return game::SoundLib::getInstance().channel(game::SoundLib::kMusicChannel).state ==
               game::MixerChannel::kPaused;
    }
    int played(const std::string& name) {
        return static_cast<int>(audio->log()->count(rt::audio::SoundLogEntry::Kind::Play, name));
    }

    // Adds the root display to the stage with `first` as the current screen (it starts now).
    void start(game::ScreenBase* first) {
        // Set before the root joins the stage, so the root finds its screen as soon as it is
        // added. Only a plain pointer is passed, so the caller keeps ownership of the screen.
        game::gameEngine::getInstance()._currentScreen = first;
        display->stage().addChild(root);
    }
    std::unique_ptr<ProbeScreen> probe(int id, const std::string& name) {
        return std::make_unique<ProbeScreen>(id, name, [this] { return app->frameCount(); });
    }

    void step(int n = 1) {
        for (int i = 0; i < n; ++i) app->step();
    }
    // Steps until pred holds; returns the frames taken (fails after `limit`).
    int until(const std::function<bool()>& pred, int limit = 3000) {
        int n = 0;
        // The condition is tested before the first step, so one that already holds returns 0 with
        // no frame run. At the limit the expectation fails but the count is still returned and the
        // test goes on. The condition is called again after the loop, so it should have no side
        // effects.
        while (!pred() && n < limit) {
            app->step();
            ++n;
        }
        EXPECT_TRUE(pred()) << "not reached after " << limit << " frames";
        return n;
    }
    void input(rt::InputEvent::Type type, float x = 0, float y = 0, int key = 0) {
        rt::InputEvent e;
        e.type = type;
        e.x = x;
        e.y = y;
        e.keyCode = key;
        app->injectInput(e);
    }
    void tap(float x, float y) {
        // Press and release each get a frame of their own, so a tap moves the clock on by two
        // frames.
        input(rt::InputEvent::Type::TouchBegan, x, y);
        step();
        input(rt::InputEvent::Type::TouchEnded, x, y);
        step();
    }

    game::Global& global() { return game::Global::getInstance(); }
    game::SoundAsset& sound() { return *global()._soundAsset; }
    game::ScreenBase* current() { return game::gameEngine::getInstance()._currentScreen; }

    std::filesystem::path content;
    // Warnings and errors logged during the test.
    std::vector<std::string> logs;
    // The sink that was in place before SetUp, not the one that fills logs.
    rt::Log::Sink m_logSink;
    // Members are destroyed in reverse order, so root, display, audio and app go in the same order
    // as in TearDown; audio and display were set up on the app and must not outlive it.
    std::unique_ptr<rt::App> app;
    std::unique_ptr<rt::audio::AudioSystem> audio;
    std::unique_ptr<rt::DisplaySystem> display;
    std::shared_ptr<game::Game> root;
};

}  // namespace testsupport
