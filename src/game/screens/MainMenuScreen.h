#pragma once

#include "game/base/ScreenBase.h"
#include "runtime/core/Signal.h"

#include <memory>

namespace game {

class cButton;
class cTextField;

// Stands in until its own work lands: it loads its files and builds its layout, then shows
// its name and a Play button that leads to the level map, so a scripted run can see it.
class MainMenuScreen : public ScreenBase {
public:
    MainMenuScreen();
    void Start() override;
    void initialize(bool buildInterface = true) override;
    void Kill() override;

    std::shared_ptr<cTextField> nameText;
    std::shared_ptr<cButton> playButton;

private:
    rt::Connection m_playLink;
};

}  // namespace game
