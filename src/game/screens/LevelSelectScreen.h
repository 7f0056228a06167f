#pragma once

#include "game/base/ScreenBase.h"
#include "game/managers/BarScreen.h"

#include <memory>

namespace game {

class cTextField;
class DropManager;
class EnergyManager;
class ExperienceManager;

// Stands in until its own work lands: it loads its files, builds its layout and shows its
// name; Back or Escape leads to the main menu.
class LevelSelectScreen : public ScreenBase, public BarScreen {
public:
    static constexpr ScreenId kId = ScreenId::LEVELSCREEN_ID;
    static constexpr std::string_view kClassName = "LevelSelectScreen";
    LevelSelectScreen() : ScreenBase(kId, kClassName) {}
    void initialize(bool buildInterface = true) override;
    void OnKeyDown(int keyCode) override;

    // The bars and their pickups of this visit (null outside a visit).
    std::shared_ptr<EnergyManager> energyManager() const;
    std::shared_ptr<ExperienceManager> expManager() const;
    DropManager* dropManager() const;
    bool bolehKlik = true;

    EnergyManager* energyWidget() override { return energyManager().get(); }
    ExperienceManager* expWidget() override { return expManager().get(); }
    bool hostReady() const override { return ready; }
    void checkAccumulatedItem() override;
    void pickupLanded(bool energy) override { bolehKlik = true; }

private:
    struct Visit : ScreenBase::Visit {
        ~Visit() override;
        std::shared_ptr<cTextField> nameText;
        std::shared_ptr<EnergyManager> energyManager;
        std::shared_ptr<ExperienceManager> expManager;
        std::unique_ptr<DropManager> dropManager;
    };
    void onKill() override;
    std::shared_ptr<ScreenBase::Visit> makeVisit() const override;
};

}  // namespace game
