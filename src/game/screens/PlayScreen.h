#pragma once

#include "game/base/ScreenBase.h"
#include "runtime/tween/TweenEngine.h"

namespace game {

class WindowClass;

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

private:
    rt::PauseToken m_pauseToken;
};

}  // namespace game
