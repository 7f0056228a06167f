#include "game/screens/DecorScreen.h"

#include "game/TGlobalClass.h"
#include "game/TPlayerData.h"
#include "game/base/Game.h"
#include "game/base/Global.h"
#include "game/base/Screens.h"
#include "game/managers/CooldownManager.h"
#include "game/managers/DropManager.h"
#include "game/managers/EnergyManager.h"
#include "game/managers/ExperienceManager.h"
#include "game/managers/WindowManager.h"
#include "game/screens/MainMenuScreen.h"
#include "game/windows/DecorScreen/WUnlockedExtras.h"
#include "runtime/display/Container.h"
#include "runtime/input/InputEvent.h"

namespace game {

void DecorScreen::OnKeyDown(int keyCode) {
    if (!ready || (keyCode != rt::Key::Back && keyCode != rt::Key::Escape)) return;
    Global& g = Global::getInstance();
    if (g.windowManager && g.windowManager->closeByBackKey()) return;
    if (g._game) g._game->fadeToScreen(&Screens::getInstance().get<MainMenuScreen>());
}

void DecorScreen::build() {
    buildUI();
    Global& g = Global::getInstance();
    Visit& v = *visitAs<Visit>();
    auto atlas = g.windowManager ? g.windowManager->windowAtlas : nullptr;
    v.energyManager = EnergyManager::create(atlas);
    v.energyManager->setPosition(512, 5);
    v.expManager = ExperienceManager::create(atlas);
    v.expManager->setPosition(306, 5);
    if (g._gameS) {
        g._gameS->addChild(v.expManager);
        g._gameS->addChild(v.energyManager);
    }
    v.dropManager = std::make_unique<DropManager>(*this);
    ready = true;
    checkAccumulatedItem();
    // Modes the story opened since the last visit are announced one by one.
    windows::DecorScreen::WUnlockedExtras::scan();
}

DecorScreen::Visit::~Visit() = default;

std::shared_ptr<ScreenBase::Visit> DecorScreen::makeVisit() const { return std::make_shared<Visit>(); }

std::shared_ptr<EnergyManager> DecorScreen::energyManager() const {
    auto* v = visitAs<Visit>();
    return v ? v->energyManager : nullptr;
}

std::shared_ptr<ExperienceManager> DecorScreen::expManager() const {
    auto* v = visitAs<Visit>();
    return v ? v->expManager : nullptr;
}

DropManager* DecorScreen::dropManager() const {
    auto* v = visitAs<Visit>();
    return v ? v->dropManager.get() : nullptr;
}

void DecorScreen::checkAccumulatedItem() {
    DropManager* drops = dropManager();
    if (!ready || !drops) return;
    const auto& p = TPlayerData::state();
    if (p.playerLevel < ExperienceManager::kMaxLevel && p.accumulatedExp > 0) drops->dropExp();
    if (p.accumulatedEnergy > 0) drops->dropEnergy();
}

void DecorScreen::pickupLanded(bool energy) {
    bolehKlik = true;
    if (energy) setChandelierFlames(false);
}

void DecorScreen::checkForConnection() {
    const auto& t = TGlobalClass::state().serverTime;
    if (!t && CooldownManager::status != "connecting") CooldownManager::checkConnection();
}

void DecorScreen::onKill() {
    Visit* v = visitAs<Visit>();
    if (!v) return;
    if (v->dropManager) v->dropManager->disposeImages();
    if (v->energyManager) v->energyManager->dispose();
    if (v->expManager) v->expManager->dispose();
}

void DecorScreen::updateLocalTime() {
    auto& t = TGlobalClass::state().localTime;
    if (t) *t += 1000;
}

void DecorScreen::updateServerTime() {
    auto& t = TGlobalClass::state().serverTime;
    if (t) *t += 1000;
}

}  // namespace game
