#include "game/screens/LevelSelectScreen.h"

#include "game/base/Game.h"
#include "game/base/Global.h"
#include "game/base/Screens.h"
#include "game/TPlayerData.h"
#include "game/base/cTextField.h"
#include "game/managers/DropManager.h"
#include "game/managers/EnergyManager.h"
#include "game/managers/ExperienceManager.h"
#include "game/managers/WindowManager.h"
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
    Global& g = Global::getInstance();
    g._gameS->addChild(nameText);

    Visit& v = *visitAs<Visit>();
    auto atlas = g.windowManager ? g.windowManager->windowAtlas : nullptr;
    v.expManager = ExperienceManager::create(atlas);
    v.expManager->setPosition(285, 5);
    g._gameS->addChild(v.expManager);
    v.energyManager = EnergyManager::create(atlas);
    v.energyManager->setPosition(510, 5);
    g._gameS->addChild(v.energyManager);
    v.dropManager = std::make_unique<DropManager>(*this);
    ready = true;
    checkAccumulatedItem();
}

LevelSelectScreen::Visit::~Visit() = default;

std::shared_ptr<ScreenBase::Visit> LevelSelectScreen::makeVisit() const { return std::make_shared<Visit>(); }

std::shared_ptr<EnergyManager> LevelSelectScreen::energyManager() const {
    auto* v = visitAs<Visit>();
    return v ? v->energyManager : nullptr;
}

std::shared_ptr<ExperienceManager> LevelSelectScreen::expManager() const {
    auto* v = visitAs<Visit>();
    return v ? v->expManager : nullptr;
}

DropManager* LevelSelectScreen::dropManager() const {
    auto* v = visitAs<Visit>();
    return v ? v->dropManager.get() : nullptr;
}

void LevelSelectScreen::checkAccumulatedItem() {
    DropManager* drops = dropManager();
    if (!ready || !drops) return;
    const auto& p = TPlayerData::state();
    if (p.playerLevel < ExperienceManager::kMaxLevel && p.accumulatedExp > 0) drops->dropExp();
    if (p.accumulatedEnergy > 0) drops->dropEnergy();
}

void LevelSelectScreen::onKill() {
    Visit* v = visitAs<Visit>();
    if (!v) return;
    if (v->dropManager) v->dropManager->disposeImages();
    if (v->energyManager) v->energyManager->dispose();
    if (v->expManager) v->expManager->dispose();
}

void LevelSelectScreen::OnKeyDown(int keyCode) {
    if (!ready || (keyCode != rt::Key::Back && keyCode != rt::Key::Escape)) return;
    // Back waits while a pickup is out.
    if (DropManager* drops = dropManager(); drops && (drops->energyImg || drops->expImg)) return;
    if (Game* game = Global::getInstance()._game) game->fadeToScreen(&Screens::getInstance().get<MainMenuScreen>());
}

}  // namespace game
