#pragma once

#include "game/base/ScreenBase.h"
#include "game/managers/BarScreen.h"

#include <memory>

namespace rt {
class XmlDocument;
}

namespace game {

class DropManager;
class EnergyManager;
class ExperienceManager;

// Stands in until its own work lands: it loads its files, builds its layout, carries the
// energy and experience bars with their pickups, asks for the server clock, and is ready.
class DecorScreen : public ScreenBase, public BarScreen {
public:
    static constexpr ScreenId kId = ScreenId::DECORSCREEN_ID;
    static constexpr std::string_view kClassName = "DecorScreen";
    DecorScreen() : ScreenBase(kId, kClassName) { registerHandOver(); }
    void build() override;
    // Back and Escape lead to the main menu.
    void OnKeyDown(int keyCode) override;

    // Content tables the loading screen hands over before any screen runs.
    std::shared_ptr<const rt::XmlDocument> decorXML, collectionXML, craftXML, decorPosXML;
    // Registers the hand-over of those tables with the loading screen.
    static void registerHandOver();

    // One second on the local or the server clock (their one-second timers call them).
    void updateLocalTime();
    void updateServerTime();
    // Fetches the server clock while it is unknown and no fetch is under way.
    void checkForConnection();
    void setChandelierFlames(bool flag) {}
    // Brings back the controls hidden for a picture (after a screenshot).
    void tweenUIin() {}

    std::shared_ptr<EnergyManager> energyManager() const;
    std::shared_ptr<ExperienceManager> expManager() const;
    DropManager* dropManager() const;
    bool bolehKlik = true;

    EnergyManager* energyWidget() override { return energyManager().get(); }
    ExperienceManager* expWidget() override { return expManager().get(); }
    bool hostReady() const override { return ready; }
    void checkAccumulatedItem() override;
    void pickupLanded(bool energy) override;
    void serverTimeLoaded() override {}

private:
    struct Visit : ScreenBase::Visit {
        ~Visit() override;
        std::shared_ptr<EnergyManager> energyManager;
        std::shared_ptr<ExperienceManager> expManager;
        std::unique_ptr<DropManager> dropManager;
    };
    std::shared_ptr<ScreenBase::Visit> makeVisit() const override;
    void onStart() override { checkForConnection(); }
    void onKill() override;
};

}  // namespace game
