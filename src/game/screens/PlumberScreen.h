#pragma once

#include "game/screens/PlayScreen.h"

namespace game {

// The fireworks screen; until its board lands, a play screen that is ready once its layout is built.
class PlumberScreen : public PlayScreen {
public:
    static constexpr ScreenId kId = ScreenId::PLUMBERSCREEN_ID;
    static constexpr std::string_view kClassName = "PlumberScreen";
    PlumberScreen() : PlayScreen(kId, kClassName) {}

    const WindowClass* pauseWindow() const override;

    // Every way into a play of this screen: writes the play context and changes to the screen.
    static void launch(const PuzzlePlay& play);

protected:
    void build() override;
};

}  // namespace game
