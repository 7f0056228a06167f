#include "game/screens/LevelSelectScreen.h"

#include "game/base/Game.h"
#include "game/base/Global.h"
#include "game/base/cTextField.h"
#include "game/screens/MainMenuScreen.h"
#include "game/screens/Screens.h"
#include "runtime/app/App.h"
#include "runtime/display/Container.h"
#include "runtime/input/InputEvent.h"

namespace game {

LevelSelectScreen::LevelSelectScreen() : ScreenBase(Screens::LEVELSCREEN_ID, "LevelSelectScreen") {}

void LevelSelectScreen::Start() {
    ScreenBase::Start();
    if (auto* app = rt::App::find()) app->setFrameRate(60);
    loadAssets();
}

void LevelSelectScreen::initialize(bool buildInterface) {
    ScreenBase::initialize(false);
    if (buildInterface) buildUI();
    nameText = cTextField::create(600, 80, className(), "brady", 40, 0xFFFFFF);
    nameText->setName("screenName");
    nameText->setTouchable(false);
    nameText->setPivot(300, 40);
    nameText->setPosition(512, 200);
    Global::getInstance()._gameS->addChild(nameText);
    ready = true;
}

void LevelSelectScreen::OnKeyDown(int keyCode) {
    if (!ready || (keyCode != rt::Key::Back && keyCode != rt::Key::Escape)) return;
    if (Game* game = Global::getInstance()._game) game->fadeToScreen(Screens::getInstance()._mainMenuScreen.get());
}

void LevelSelectScreen::Kill() {
    nameText.reset();
    ScreenBase::Kill();
}

}  // namespace game
