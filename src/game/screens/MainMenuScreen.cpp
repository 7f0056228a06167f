#include "game/screens/MainMenuScreen.h"

#include "game/ButtonID.h"
#include "game/TGlobalClass.h"
#include "game/base/Game.h"
#include "game/base/Global.h"
#include "game/base/Screens.h"
#include "game/base/cButton.h"
#include "game/base/cTextField.h"
#include "game/managers/WindowManager.h"
#include "game/screens/DecorScreen.h"
#include "game/screens/LevelSelectScreen.h"
#include "runtime/app/App.h"
#include "runtime/core/Log.h"
#include "runtime/display/Container.h"
#include "runtime/render/TextureAtlas.h"
#include "runtime/tween/IntervalTimer.h"
#include "runtime/tween/TimerClock.h"

namespace game {

MainMenuScreen::MainMenuScreen() : ScreenBase(kId, kClassName) {}

MainMenuScreen::~MainMenuScreen() = default;

void MainMenuScreen::onStart() {
    auto& localTime = TGlobalClass::state().localTime;
    if (!localTime) {
        auto* app = rt::App::find();
        localTime = app ? app->clock().epochMs() : 0.0;
        if (auto* clock = rt::TimerClock::find()) {
            m_localClock = std::make_unique<rt::IntervalTimer>(*clock, 1.0);
            m_localClock->onTick = [] { Screens::getInstance().get<DecorScreen>().updateLocalTime(); };
            m_localClock->start();
        }
    }
}

cTextField* MainMenuScreen::nameText() const { return visitAs<Visit>() ? visit().nameText.get() : nullptr; }
cButton* MainMenuScreen::playButton() const { return visitAs<Visit>() ? visit().playButton.get() : nullptr; }

void MainMenuScreen::initialize(bool buildInterface) {
    ScreenBase::initialize(false);
    if (buildInterface) buildUI();
    Global& g = Global::getInstance();
    Visit& v = visit();
    auto& nameText = v.nameText;
    nameText = cTextField::create(600, 80, className(), "brady", 40, 0xFFFFFF);
    nameText->setName("screenName");
    nameText->setTouchable(false);
    nameText->setPivot(300, 40);
    nameText->setPosition(512, 200);
    g._gameS->addChild(nameText);

    rt::TexturePtr texture;
    if (g.windowManager && g.windowManager->windowAtlas) texture = g.windowManager->windowAtlas->getTexture("blue_button");
    if (texture) {
        auto& playButton = v.playButton;
        playButton = cButton::create(texture, ButtonID::PLAY_BUTTON, "bradyedit", 30, 0xFFFFFF);
        playButton->setName("playButton");
        playButton->setPivot(texture->width() / 2, texture->height() / 2);
        playButton->setPosition(512, 380);
        v.playLink = playButton->addEventListener(rt::EventType::Triggered, [](rt::Event&) {
            Global& global = Global::getInstance();
            if (global._game) global._game->fadeToScreen(&Screens::getInstance().get<LevelSelectScreen>());
        });
        g._gameS->addChild(playButton);
    } else {
        rt::Log::warning("MainMenuScreen: no \"blue_button\" in the window atlas; no Play button");
    }
    ready = true;
}

}  // namespace game
