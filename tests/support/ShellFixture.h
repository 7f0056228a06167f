#pragma once

// The game shell on a headless App: the display system, Global after init, the root display
// on the stage. Tests step frames with step(n) on the virtual clock.

#include "game/LanguageClass.h"
#include "game/base/Game.h"
#include "game/base/Global.h"
#include "game/base/ScreenBase.h"
#include "game/base/SoundAsset.h"
#include "game/base/TSettings.h"
#include "game/base/gameEngine.h"
#include "game/screens/Screens.h"
#include "runtime/app/App.h"
#include "runtime/display/DisplaySystem.h"
#include "runtime/input/InputEvent.h"

#include <gtest/gtest.h>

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
        display = std::make_unique<rt::DisplaySystem>();
        display->connect(*app);
        global().init();
        global()._stage = &display->stage();
        root = game::Game::create();
    }
    void TearDown() override {
        if (root) root->removeFromParent(true);
        root.reset();
        display.reset();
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
    std::unique_ptr<rt::DisplaySystem> display;
    std::shared_ptr<game::Game> root;
};

}  // namespace testsupport
