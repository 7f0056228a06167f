#pragma once

#include "game/screens/PlayScreenStandIn.h"

namespace game {

// Stands in until its own work lands (see PlayScreenStandIn).
class HiddenObjectScreen : public PlayScreenStandIn {
public:
    static constexpr ScreenId kId = ScreenId::HIDDENOBJECT_ID;
    static constexpr std::string_view kClassName = "HiddenObjectScreen";
    HiddenObjectScreen() : PlayScreenStandIn(kId, kClassName) {}

    // The memorise phase of a level is running (the play resumes on focus return).
    bool onMemorize = false;
    // The scene of the play last started (the map's gold star flies from its dot).
    int currentSceneIdx = 0;

    bool showsTips() const override { return true; }
    std::string_view pauseWindowName() const override { return "windows.HiddenObjectScreen::WPauseGame"; }
    // Resumes unless a window covers the play (the player resumes from it), except while memorising.
    void resumeOnFocusReturn(bool windowOpen) override {
        if (!windowOpen || onMemorize) resumeGame();
    }
};

}  // namespace game
