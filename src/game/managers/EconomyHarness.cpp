#include "game/managers/EconomyHarness.h"

#include "game/TGlobalClass.h"
#include "game/TPlayerData.h"
#include "game/base/cTextField.h"
#include "game/managers/BarScreen.h"
#include "game/managers/CooldownManager.h"
#include "game/managers/EnergyManager.h"
#include "game/managers/ExperienceManager.h"
#include "runtime/harness/Harness.h"

#include <cmath>

namespace game {
namespace {

rt::Json energyJson() {
    rt::Json j = rt::Json::object();
    const auto& p = TPlayerData::state();
    j.set("energy", p.energy);
    j.set("maxEnergy", p.maxEnergy);
    j.set("accumulatedEnergy", p.accumulatedEnergy);
    j.set("lastEnergyRefill", p.lastEnergyRefill);
    j.set("EnergyRefillCooldown", TGlobalClass::state().EnergyRefillCooldown);
    BarScreen* screen = BarScreen::current();
    EnergyManager* w = screen ? screen->energyWidget() : nullptr;
    j.set("shown", w != nullptr);
    j.set("refillTimer", w ? rt::Json(w->refillTimer) : rt::Json());
    j.set("infoText", w ? rt::Json(w->infoText->text()) : rt::Json());
    j.set("refillText", w && w->countdownText->visible() ? rt::Json(w->countdownText->text()) : rt::Json());
    return j;
}

rt::Json experienceJson() {
    rt::Json j = rt::Json::object();
    const auto& p = TPlayerData::state();
    j.set("playerLevel", p.playerLevel);
    j.set("experience", p.experience);
    j.set("accumulatedExp", p.accumulatedExp);
    j.set("expNeeded4LvlUpPrev", p.expNeeded4LvlUpPrev);
    BarScreen* screen = BarScreen::current();
    ExperienceManager* w = screen ? screen->expWidget() : nullptr;
    j.set("shown", w != nullptr);
    j.set("expNeeded4LvlUp", w ? w->expNeeded4LvlUp : ExperienceManager::getExpNeeded());
    j.set("infoText", w ? rt::Json(w->infoText->text()) : rt::Json());
    return j;
}

rt::Json cooldownJson() {
    rt::Json j = rt::Json::object();
    j.set("status", CooldownManager::status);
    const auto& g = TGlobalClass::state();
    j.set("localTime", g.localTime ? rt::Json(*g.localTime) : rt::Json());
    j.set("serverTime", g.serverTime && !std::isnan(*g.serverTime) ? rt::Json(*g.serverTime) : rt::Json());
    rt::Json slots = rt::Json::array();
    rt::Json texts = rt::Json::array();
    for (int i = 0; i < CooldownManager::TOTAL_COOLDOWNS; ++i) {
        const double left = CooldownManager::getCooldown(i);
        slots.push(std::isnan(left) ? rt::Json() : rt::Json(left));
        texts.push(CooldownManager::getCdText(i));
    }
    j.set("cooldowns", std::move(slots));
    j.set("cdTexts", std::move(texts));
    return j;
}

}  // namespace

void installEconomyHarness(rt::harness::Harness& harness) {
    harness.setStateSection("EnergyManager", energyJson);
    harness.setStateSection("ExperienceManager", experienceJson);
    harness.setStateSection("CooldownManager", cooldownJson);
}

}  // namespace game
