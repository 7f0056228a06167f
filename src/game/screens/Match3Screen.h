#pragma once

#include "game/screens/PlayScreen.h"

namespace game {

// The match-3 screen; until its board lands, a play screen that is ready once its layout is built.
class Match3Screen : public PlayScreen {
public:
    static constexpr ScreenId kId = ScreenId::MATCH3SCREEN_ID;
    static constexpr std::string_view kClassName = "Match3Screen";
    Match3Screen() : PlayScreen(kId, kClassName) {}
    bool showsTips() const override { return true; }
    const WindowClass* pauseWindow() const override;

    // Every way into a play of this screen: writes the play context and changes to the screen.
    static void launch(const PuzzlePlay& play);

protected:
    void build() override;
};

}  // namespace game
