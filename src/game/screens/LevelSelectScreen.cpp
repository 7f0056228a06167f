#include "game/screens/LevelSelectScreen.h"

#include "game/base/Game.h"
#include "game/base/Global.h"
#include "game/base/Screens.h"
#include "game/base/cTextField.h"
#include "game/screens/MainMenuScreen.h"
#include "runtime/display/Container.h"
#include "runtime/input/InputEvent.h"

namespace game {

void LevelSelectScreen::initialize(bool buildInterface) {
    ScreenBase::initialize(false);
    if (buildInterface) buildUI();
    auto& nameText = visitAs<Visit>()->nameText;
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
    if (Game* game = Global::getInstance()._game) game->fadeToScreen(&Screens::getInstance().get<MainMenuScreen>());
}

}  // namespace game
