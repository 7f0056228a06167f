#pragma once

#include "game/screens/PlayScreenStandIn.h"

namespace game {

// Stands in until its own work lands (see PlayScreenStandIn).
class PlumberScreen : public PlayScreenStandIn {
public:
    static constexpr ScreenId kId = ScreenId::PLUMBERSCREEN_ID;
    static constexpr std::string_view kClassName = "PlumberScreen";
    PlumberScreen() : PlayScreenStandIn(kId, kClassName) {}
    std::string_view pauseWindowName() const override { return "windows.PlumberScreen::WPauseGame"; }
};

}  // namespace game
