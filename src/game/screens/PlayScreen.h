#pragma once

#include "game/base/ScreenBase.h"
#include "runtime/tween/TweenEngine.h"

namespace rt {
class TextureAtlas;
}

namespace game {

class WindowClass;
class cButton;

// How a puzzle play starts: from the throne room (its buttons, the build window), from a
// quest letter, or from the story (the developer key into the drop mode).
struct PuzzlePlay {
    enum class From { ThroneRoom, Quest, Story };
    From from = From::ThroneRoom;
    // The match-3 mode (ConstClass 100 to 103); the honey and fireworks plays have none.
    int mode = 0;
};

// The base of the four play screens: the paused flag, pause and resume of the play's tweens
// and delayed calls, and the way into the screen's pause window from the HUD Pause button,
// Back, Escape and focus loss. Only the pause window's Resume resumes a play.
class PlayScreen : public ScreenBase {
public:
    using ScreenBase::ScreenBase;

    // Freezes the play's tweens and delayed calls (those made later, like a pause window's, run).
    virtual void pauseGame();
    void resumeGame();
    bool paused = false;
    // Redraws the screen's own HUD Sound and Music buttons from the switches of Global.
    virtual void updateSoundAndMusic() {}
    // The HUD Sound and Music buttons: flip the switch, keep it in the settings, redraw both.
    void toggleSound();
    void toggleMusic();

    // The HUD Pause button, Back and Escape: the play pauses and its pause window opens, unless
    // a window is open already or a tutorial dialogue waits for its button.
    void pauseFromPlayer();
    // Whether pauseFromPlayer would open the pause window now.
    bool pauseWindowMayOpen() const;
    void OnKeyDown(int keyCode) override;
    void pauseOnFocusLoss() override { pauseGame(); }

protected:
    void onKill() override { resumeGame(); }
    // Opens the pause window over whatever is open (the HUD button's own way).
    void showPauseWindow();
    // Gives a HUD's Sound and Music buttons the pictures of the switches; a missing picture
    // leaves the button as it was.
    static void showSoundAndMusic(const rt::TextureAtlas* atlas, cButton* sound, cButton* music);

private:
    rt::PauseToken m_pauseToken;
};

}  // namespace game
