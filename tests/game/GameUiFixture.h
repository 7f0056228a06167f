#pragma once

// A headless stage for the game's controls and windows: the service object with a sound
// recorder, the display system (stage, touch input, tweens), a root display with gates, and a
// window manager over a small window atlas made here.

#include "game/base/Game.h"
#include "game/base/Global.h"
#include "game/base/ResetAllState.h"
#include "game/base/SoundAsset.h"
#include "game/base/cButton.h"
#include "game/base/cImage.h"
#include "game/managers/TutorialManager.h"
#include "game/managers/WindowManager.h"
#include "runtime/display/DisplaySystem.h"
#include "runtime/display/Quad.h"
#include "runtime/render/Texture.h"
#include "runtime/render/TextureAtlas.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace gametest {

class RecordingSound : public game::SoundAsset {
public:
    void playSFX(const std::string& name) override { played.push_back(name); }
    int count(const std::string& name) const {
        return static_cast<int>(std::count(played.begin(), played.end(), name));
    }
    std::vector<std::string> played;
};

// A texture of that logical size (no GL needed: sizes are all the tests read).
inline rt::TexturePtr blankTexture(int w, int h, const std::string& name = {}) {
    std::vector<std::uint8_t> px(static_cast<std::size_t>(w * h * 4), 255);
    auto t = rt::Texture::fromPixels(w, h, px.data());
    t->name = name;
    return t;
}

// The window atlas of the tests: the textures the window manager asks for, in fixed sizes.
inline std::shared_ptr<rt::TextureAtlas> testWindowAtlas() {
    auto atlas = rt::TextureAtlas::create(blankTexture(1024, 512, "window"), std::vector<rt::TextureAtlas::Region>{});
    atlas->addRegion("widget_BG", {0, 0, 700, 500});
    atlas->addRegion("blue_button", {700, 0, 200, 70});
    atlas->addRegion("green_button_small", {700, 100, 150, 50});
    atlas->addRegion("close_button", {700, 200, 60, 60});
    atlas->addRegion("red_button", {700, 300, 240, 80});
    return atlas;
}

class GameUiFixture : public testing::Test {
protected:
    void SetUp() override {
        game::resetAllState();
        game::cButton::setDesktopOSOverride(false);
        auto& g = game::Global::getInstance();
        auto sound = std::make_unique<RecordingSound>();
        this->sound = sound.get();
        g._soundAsset = std::move(sound);
        g.tutorialManager = game::TutorialManager::create();
        stage = display.stagePtr();
        root = game::Game::create();
        g._game = root.get();
        stage->addChild(root);
        wm = game::WindowManager::create();
        wm->windowAtlas = testWindowAtlas();
        g.windowManager = wm;
        root->addChild(wm);
        wm->initWindow();
    }
    void TearDown() override {
        if (wm) wm->dispose();
        stage->removeAll(true);
        game::resetAllState();
        game::cButton::setDesktopOSOverride(std::nullopt);
    }

    // Runs the tween engine for `seconds` in frames of 1/60 s.
    void run(double seconds) {
        for (int i = 0, n = static_cast<int>(seconds * 60 + 0.5); i < n; ++i) engine.advance(1.0 / 60);
    }
    void touch(rt::InputEvent::Type type, float x, float y, int id = 0) {
        rt::InputEvent e;
        e.type = type;
        e.touchId = id;
        e.x = x;
        e.y = y;
        display.touch().handle(e);
    }
    void down(float x, float y) { touch(rt::InputEvent::Type::TouchBegan, x, y); }
    void move(float x, float y) { touch(rt::InputEvent::Type::TouchMoved, x, y); }
    void up(float x, float y) { touch(rt::InputEvent::Type::TouchEnded, x, y); }
    void hover(float x, float y) { touch(rt::InputEvent::Type::Hover, x, y); }
    void tap(float x, float y) {
        down(x, y);
        up(x, y);
    }
    // The stage centre of a display object's bounds.
    static rt::Point centreOf(const rt::DisplayObject& o) {
        const rt::Rect b = o.getBounds(nullptr);
        return {b.x + b.width / 2, b.y + b.height / 2};
    }
    void setGatesOpen(bool open) { root->gateLeft->setX(open ? 0.0f : -200.0f); }

    rt::DisplaySystem display;
    rt::TweenEngine& engine = display.tweens();
    rt::StagePtr stage;
    std::shared_ptr<game::Game> root;
    std::shared_ptr<game::WindowManager> wm;
    RecordingSound* sound = nullptr;
};

}  // namespace gametest
