#pragma once

#include "game/base/ScreenBase.h"
#include "runtime/core/Signal.h"

#include <memory>

namespace rt {
class IntervalTimer;
}

namespace game {

class cButton;
class cTextField;

// Stands in until its own work lands: it loads its files and builds its layout, then shows
// its name and a Play button that leads to the level map, so a scripted run can see it.
class MainMenuScreen : public ScreenBase {
public:
    static constexpr ScreenId kId = ScreenId::MAINMENUSCREEN_ID;
    static constexpr std::string_view kClassName = "MainMenuScreen";
    MainMenuScreen();
    ~MainMenuScreen() override;
    void initialize(bool buildInterface = true) override;

    // Null outside a visit.
    cTextField* nameText() const;
    cButton* playButton() const;

protected:
    // The first start of a run also starts the local clock: the device's time now, one
    // second more every second (DecorScreen::updateLocalTime) until the run ends.
    void onStart() override;

private:
    struct Visit : ScreenBase::Visit {
        std::shared_ptr<cTextField> nameText;
        std::shared_ptr<cButton> playButton;
        rt::Connection playLink;
    };
    std::shared_ptr<ScreenBase::Visit> makeVisit() const override { return std::make_shared<Visit>(); }
    Visit& visit() const { return *visitAs<Visit>(); }

    // Runs for the whole run, across visits.
    std::unique_ptr<rt::IntervalTimer> m_localClock;
};

}  // namespace game
