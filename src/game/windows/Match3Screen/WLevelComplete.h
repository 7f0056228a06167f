#pragma once

#include "game/managers/WindowData.h"
#include "game/managers/WindowStatics.h"

#include <memory>
#include <string>
#include <string_view>

namespace rt {
class Container;
class ParticleSystem;
}  // namespace rt

namespace game {
class EnergyManager;
class cTextField;
}  // namespace game

namespace game::windows::Match3Screen {

// The drop game's result, won or lost: its figures, the energy bar on the title plaque, and
// Throne Room or Next Level, which spends 10 energy (or asks for more) and goes on to the
// story's next hidden-object level. Each button acts once.
class WLevelComplete : public WindowStatics<WLevelComplete> {
public:
    static constexpr std::string_view qualifiedName = "windows.Match3Screen::WLevelComplete";
    static inline std::shared_ptr<EnergyManager> energyManager;
    static inline std::shared_ptr<cTextField> energyText;
    // The stars of the spend, flying from the energy bar to Next Level (null without their files).
    static inline std::shared_ptr<rt::ParticleSystem> energyParticle;
    static inline bool leaving = false;
    // The record of the last show, for the state dump.
    static inline WindowData record;

    static void show(const WindowData* data);
    static void handleButton(const std::string& id);
    static void kill();
    // The spend's second stage: "-10 &" rises from the button, then the next level.
    static void tweenEnergyText();
};

}  // namespace game::windows::Match3Screen
