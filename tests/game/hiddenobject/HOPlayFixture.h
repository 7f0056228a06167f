#pragma once

// The scene engine on a headless stage, the one fixture of the engine's tests: the fixture
// pack as the screen hands it over, a story play of chosen modes with its engine, slots and
// money counter, taps by item name, fingers, pinches and drags.

#include "game/ConstClass.h"
#include "game/ExtrasID.h"
#include "game/GameUiFixture.h"
#include "game/TGlobalClass.h"
#include "game/TPlayerData.h"
#include "game/base/cTextField.h"
#include "game/hiddenobject/HOClass.h"
#include "game/hiddenobject/HOCustomer.h"
#include "game/hiddenobject/HOSceneFixture.h"
#include "game/managers/ScoreManager.h"
#include "game/screens/HiddenObjectScreen.h"
#include "runtime/core/Log.h"
#include "runtime/core/Random.h"
#include "runtime/input/InputEvent.h"
#include "runtime/render/Bitmap.h"
#include "runtime/xml/XmlDocument.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace game::test {

// The fixture pack as the screen hands it over: one atlas picture with a region per layer
// (laid out in rows), the layout document, and the picture's pixels, opaque except for the
// right half of the blocker "table".
struct PlayPack {
    HOFixturePack layers = HOFixturePack::make();
    HOClass::Pack pack;

    PlayPack() {
        constexpr int kSide = 1024;
        auto bitmap = std::make_shared<rt::Bitmap>();
        bitmap->width = bitmap->height = kSide;
        bitmap->rgba.assign(static_cast<std::size_t>(kSide * kSide * 4), 255);
        auto atlas = rt::TextureAtlas::create(gametest::blankTexture(kSide, kSide, "pack"),
                                              std::vector<rt::TextureAtlas::Region>{});
        float x = 0, y = 0, row = 0;
        for (std::size_t i = 0; i < layers.layers.size(); ++i) {
            const auto& size = layers.sizes[i];
            if (x + size.width > kSide) x = 0, y += row, row = 0;
            atlas->addRegion(layers.layers[i].name, {x, y, size.width, size.height});
            if (layers.layers[i].name == "table,bg")
                for (int py = static_cast<int>(y); py < static_cast<int>(y + size.height); ++py)
                    for (int px = static_cast<int>(x + size.width / 2); px < static_cast<int>(x + size.width); ++px)
                        bitmap->pixel(px, py)[3] = 0;
            x += size.width;
            row = std::max(row, size.height);
        }
        pack.itemsAtlas = atlas;
        pack.itemsXML = std::make_shared<rt::XmlDocument>(*rt::XmlDocument::parse(layers.xml()));
        pack.atlasBitmap = bitmap;
        pack.backgroundTexture = gametest::blankTexture(824, 600, "bg");
        pack.name = "Fixture A";
    }
};

class HOPlayFixture : public gametest::GameUiFixture {
protected:
    void SetUp() override {
        GameUiFixture::SetUp();
        m_sink = rt::Log::setSink([](rt::LogLevel, std::string_view) {});
        TGlobalClass::reset();
        TPlayerData::reset();
        rt::Random::shared().reseed(17);
        HOCustomer::chainBonus = 0;
        // The local clock runs (the main menu starts it), so no amulet slot runs unless started.
        TGlobalClass::state().localTime = 1.7e12;
        setGatesOpen(true);
    }
    void TearDown() override {
        if (engine) engine->dispose();
        engine.reset();
        screen.scoreManager.reset();
        HOClass::resetOptions();
        TGlobalClass::reset();
        TPlayerData::reset();
        rt::Log::setSink(m_sink);
        GameUiFixture::TearDown();
    }

    // A story play of the modes, its engine and slots, the slots in after `settle` seconds.
    void start(int gameMode, int searchMode, int count = 10) {
        TGlobalClass::State& g = TGlobalClass::state();
        g.arcadeMode = true;
        g.HOGameMode = gameMode;
        g.HOSearchMode = searchMode;
        TPlayerData::state().currentLevelArcade = 5;
        HOClass::setOptionsByMode(gameMode, searchMode);
        screen.ready = true;
        screen.background = cImage::create(gametest::blankTexture(824, 600, "bg"));
        screen.background->setX(200);
        screen.scoreManager = ScoreManager::create(26, -15);
        Global::getInstance()._gameS->addChild(screen.scoreManager);
        engine = std::make_unique<HOClass>(screen, PlayPack().pack, count);
        engine->initCustomers();
    }
    void enter(double settle = 2.5) {
        engine->tweenInCustomers();
        run(settle);
    }
    void finish() {
        engine->dispose();
        engine.reset();
        Global::getInstance()._gameS->removeAll(true);
        screen.scoreManager.reset();
    }
    // Puts these items at the head of the wanted list (before the slots come in).
    void want(const std::vector<std::string>& names) {
        for (const std::string& n : names) {
            auto& list = engine->listedItems;
            if (auto it = std::find(list.begin(), list.end(), n); it != list.end()) list.erase(it);
            list.insert(list.begin() + static_cast<std::ptrdiff_t>(&n - names.data()), n);
            for (const HOImagePtr& i : engine->hoItems[n].items) i->setListed(true);
        }
        engine->countListed();
        engine->listedItems.resize(engine->listedCount);
    }
    void tapItem(const std::string& base, std::size_t instance = 0) {
        const rt::Point c = centreOf(*engine->hoItems.at(base).items.at(instance));
        tap(c.x, c.y);
    }
    int money() const { return engine ? engine->tally().money() : 0; }

    // Finger 1 and 2 (ids apart from the mouse).
    void finger(rt::InputEvent::Type type, int id, float x, float y) { touch(type, x, y, id); }
    // Two fingers on a horizontal line about (cx, cy), from `from` to `to` units either side.
    void pinch(float cx, float cy, float from, float to, int steps = 8) {
        using T = rt::InputEvent::Type;
        finger(T::TouchBegan, 1, cx - from, cy);
        finger(T::TouchBegan, 2, cx + from, cy);
        for (int i = 1; i <= steps; ++i) {
            const float r = from + (to - from) * static_cast<float>(i) / static_cast<float>(steps);
            finger(T::TouchMoved, 1, cx - r, cy);
            finger(T::TouchMoved, 2, cx + r, cy);
        }
        finger(T::TouchEnded, 1, cx - to, cy);
        finger(T::TouchEnded, 2, cx + to, cy);
    }
    void drag(float x1, float y1, float x2, float y2, int steps = 8) {
        down(x1, y1);
        for (int i = 1; i <= steps; ++i) {
            const float f = static_cast<float>(i) / static_cast<float>(steps);
            move(x1 + (x2 - x1) * f, y1 + (y2 - y1) * f);
        }
        up(x2, y2);
    }
    // The background's rectangle on the stage.
    rt::Rect backgroundOnStage() const { return engine->_background->getBounds(nullptr); }

    HiddenObjectScreen screen;
    std::unique_ptr<HOClass> engine;
    rt::Log::Sink m_sink;
};

}  // namespace game::test
