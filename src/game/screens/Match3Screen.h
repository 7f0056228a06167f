#pragma once

#include "game/screens/PlayScreenStandIn.h"

namespace game {

// Stands in until its own work lands (see PlayScreenStandIn).
class Match3Screen : public PlayScreenStandIn {
public:
    static constexpr ScreenId kId = ScreenId::MATCH3SCREEN_ID;
    static constexpr std::string_view kClassName = "Match3Screen";
    Match3Screen() : PlayScreenStandIn(kId, kClassName) {}
    bool showsTips() const override { return true; }
    std::string_view pauseWindowName() const override { return "windows.Match3Screen::WPauseGame"; }
};

}  // namespace game
