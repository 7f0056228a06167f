#pragma once

// The game shell on a headless App: the display system, Global after init, the root display
// on the stage. Tests step frames with step(n) on the virtual clock.

#include "game/LanguageClass.h"
#include "game/TGlobalClass.h"
#include "game/TPlayerData.h"
#include "game/TSaveData.h"
#include "game/base/sound/SoundLib.h"
#include "game/base/Game.h"
#include "game/base/Global.h"
#include "game/base/ScreenBase.h"
#include "game/base/SoundAsset.h"
#include "game/base/TSettings.h"
#include "game/base/gameEngine.h"
#include "game/screens/Screens.h"
#include "runtime/app/App.h"
#include "runtime/audio/AudioSystem.h"
#include "runtime/display/DisplaySystem.h"
#include "runtime/input/InputEvent.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace testsupport {

// A screen that records the frames on which its life-cycle calls ran.
class ProbeScreen : public game::ScreenBase {
public:
    ProbeScreen(int id, std::string name, std::function<std::uint64_t()> frame)
        : ScreenBase(id, std::move(name)), m_frame(std::move(frame)) {}
    void Start() override {
        ScreenBase::Start();
        startFrames.push_back(m_frame());
        if (readyAtStart) ready = true;
    }
    void Kill() override {
        killFrames.push_back(m_frame());
        ScreenBase::Kill();
    }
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
        rt::Options o;
        o.headless = true;
        o.platform = platform();
        app = std::make_unique<rt::App>(o);
        audio = std::make_unique<rt::audio::AudioSystem>(*app, rt::audio::AudioSystem::Mode::Recording);
        display = std::make_unique<rt::DisplaySystem>();
        display->connect(*app);
        game::TGlobalClass::applyDesktop(platform() == "desktop");
        global().init();
        for (const char* name : {"gate_close", "gate_open", "music"}) {
            auto wav = silentWav(name[0] == 'm' ? 5000 : 200);
            sound().addSound(name, audio->decode(wav.data(), wav.size(), name));
        }
        global()._stage = &display->stage();
        root = game::Game::create();
    }
    void TearDown() override {
        if (root) root->removeFromParent(true);
        root.reset();
        display.reset();
        resetStatics();
        audio.reset();
        app.reset();
        resetStatics();
    }
    virtual std::string platform() const { return "mobile"; }

    static void resetStatics() {
        game::Screens::reset();
        game::gameEngine::reset();
        game::Global::reset();
        game::TSettings::reset();
        game::LanguageClass::reset();
        game::SoundLib::reset();
        game::TGlobalClass::reset();
        game::TSaveData::reset();
        game::TPlayerData::reset();
    }

    // A silent 16-bit mono WAV of the given length.
    static std::vector<std::uint8_t> silentWav(int ms) {
        const std::uint32_t rate = 22050;
        const std::uint32_t dataBytes = rate * static_cast<std::uint32_t>(ms) / 1000 * 2;
        std::vector<std::uint8_t> w(44 + dataBytes, 0);
        auto put32 = [&](std::size_t at, std::uint32_t v) { std::memcpy(&w[at], &v, 4); };
        auto put16 = [&](std::size_t at, std::uint16_t v) { std::memcpy(&w[at], &v, 2); };
        std::memcpy(&w[0], "RIFF", 4);
        put32(4, 36 + dataBytes);
        std::memcpy(&w[8], "WAVEfmt ", 8);
        put32(16, 16);
        put16(20, 1);
        put16(22, 1);
        put32(24, rate);
        put32(28, rate * 2);
        put16(32, 2);
        put16(34, 16);
        std::memcpy(&w[36], "data", 4);
        put32(40, dataBytes);
        return w;
    }

    // The mixer's music and effect volumes, and how often an effect was played.
    static double musicVolume() {
        return game::SoundLib::getInstance().channel(game::SoundLib::kMusicChannel).transform.volume;
    }
    static double sfxVolume() { return game::SoundLib::getInstance().channel(0).transform.volume; }
    static bool musicPaused() {
        return game::SoundLib::getInstance().channel(game::SoundLib::kMusicChannel).state == game::MixerChannel::kPaused;
    }
    int played(const std::string& name) {
        return static_cast<int>(audio->log()->count(rt::audio::SoundLogEntry::Kind::Play, name));
    }

    // Adds the root display to the stage with `first` as the current screen (it starts now).
    void start(game::ScreenBase* first) {
        game::gameEngine::getInstance()._currentScreen = first;
        display->stage().addChild(root);
    }
    std::unique_ptr<ProbeScreen> probe(int id, const std::string& name) {
        return std::make_unique<ProbeScreen>(id, name, [this] { return app->frameCount(); });
    }

    void step(int n = 1) {
        for (int i = 0; i < n; ++i) app->step();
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
        input(rt::InputEvent::Type::TouchBegan, x, y);
        step();
        input(rt::InputEvent::Type::TouchEnded, x, y);
        step();
    }

    game::Global& global() { return game::Global::getInstance(); }
    game::SoundAsset& sound() { return *global()._soundAsset; }
    game::ScreenBase* current() { return game::gameEngine::getInstance()._currentScreen; }

    std::unique_ptr<rt::App> app;
    std::unique_ptr<rt::audio::AudioSystem> audio;
    std::unique_ptr<rt::DisplaySystem> display;
    std::shared_ptr<game::Game> root;
};

}  // namespace testsupport
