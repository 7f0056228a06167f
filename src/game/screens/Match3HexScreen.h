#pragma once

#include "game/screens/PlayScreenStandIn.h"

namespace game {

// Stands in until its own work lands (see PlayScreenStandIn).
class Match3HexScreen : public PlayScreenStandIn {
public:
    static constexpr ScreenId kId = ScreenId::MATCH3HEXSCREEN_ID;
    static constexpr std::string_view kClassName = "Match3HexScreen";
    Match3HexScreen() : PlayScreenStandIn(kId, kClassName) {}
    // The game's own name for the honey pause window (sic).
    std::string_view pauseWindowName() const override { return "windows.Macth3HexScreen::WPauseGame"; }
};

}  // namespace game
