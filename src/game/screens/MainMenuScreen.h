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
    MainMenuScreen();
    ~MainMenuScreen() override;
    // The first start of a run also starts the local clock: the device's time now, one
    // second more every second (DecorScreen::updateLocalTime) until the run ends.
    void Start() override;
    void initialize(bool buildInterface = true) override;
    void Kill() override;

    std::shared_ptr<cTextField> nameText;
    std::shared_ptr<cButton> playButton;

private:
    rt::Connection m_playLink;
    std::unique_ptr<rt::IntervalTimer> m_localClock;
};

}  // namespace game
