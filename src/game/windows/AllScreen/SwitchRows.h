#pragma once

#include <memory>
#include <string>

namespace rt {
class Container;
}

namespace game {
class WindowManager;
class cButton;
template <typename T>
class LoanShark;
}  // namespace game

namespace game::windows::AllScreen {

// How a switch shows ON and OFF: caption and window-atlas texture together.
struct SwitchFace {
    std::string onText, offText;
    std::string onTexture, offTexture;
};

// The switch rows the settings window and the pause windows share: a label centred at x 400
// and its switch centred at x 600 on one line, and what the music, sound and full-screen
// switches do (flip, apply at once, save the universal state).
class SwitchRows {
public:
    // Localised ON/OFF on the small green and purple buttons (settings, hidden-object pause).
    static SwitchFace smallFace();

    static void addLabel(WindowManager& wm, rt::Container& c, const std::string& text, float y, bool visible);
    static std::shared_ptr<cButton> addSwitch(LoanShark<cButton>& pool, rt::Container& c, const std::string& id,
                                              float y, bool on, bool visible, const SwitchFace& face);
    static void setFace(const std::shared_ptr<cButton>& b, bool on, const SwitchFace& face);

    // What the switches show now.
    static bool musicOn();
    static bool soundOn();
    static bool fullScreenOn();
    // Flip a switch: the live value, its saved copy, the save. Each returns what it now shows.
    static bool flipMusic();
    static bool flipSound();
    static bool flipFullScreen();
};

}  // namespace game::windows::AllScreen
