#pragma once

namespace game {

class ScreenBase;

// The screen change as one state machine, apart from its display: the gates closing, the
// fade out in tenths (10 down to -1) with the old screen killed and the new one started
// behind the shut gates, the load, the fade in (up to 11) or the tip wait, then the
// opening. The volumes of the change follow the tenths. The running screen is held by
// gameEngine; only the transition moves it.
class ScreenTransition {
public:
    enum class Phase { Idle, Closing, FadeOut, Loading, FadeIn, TipWait };
    struct Volumes {
        double music = 1;
        double sfx = 1;
    };
    // What a frame step asks of the display around it.
    struct Frame {
        // The screen under the gates became ready while a tip shows: the tap line starts.
        bool tapLine = false;
        // The fade in ended: the gates open.
        bool open = false;
    };

    // Accepts a change unless one is fading already (between the shut gates and the
    // opening). The gates are then closing.
    bool request(ScreenBase* next, Volumes volumes, bool skipOpen, bool skipClose);
    // The gates have shut: the fade out starts at 10 tenths.
    void gatesShut();
    // One frame of a fading change: counts the tenths, swaps the screens at the end of the
    // fade out. tipVisible: a tip shows behind the gates (the change then waits for a tap).
    Frame step(bool tipVisible);
    // The gates open (at the end of the fade in or by the tap of the tip wait). Returns
    // whether they snap open rather than move (the change asked to skip the opening).
    bool open();

    // Starts a screen, keeping the game running when it cannot build (it stays not ready,
    // the gates stay shut).
    static void startScreen(ScreenBase* screen);

    // Between the shut gates and the opening or the tip wait.
    bool fading() const { return m_fading; }
    bool fadingOut() const { return m_fadingOut; }
    bool closing() const { return m_closing; }
    bool skipClose() const { return m_skipClose; }
    // overlayShown: the touch catcher is up (the tip wait when nothing else runs).
    Phase phase(bool overlayShown) const;
    static const char* phaseName(Phase p);
    int tenths() const { return m_tenths; }
    double ratio() const { return m_tenths / 10.0; }
    // The volumes at this point of the change: the ratio of the requested ones, not below 0.
    Volumes volumesNow() const;

private:
    int m_tenths = 0;
    bool m_fading = false;
    bool m_fadingOut = false;
    bool m_closing = false;
    bool m_skipOpen = false;
    bool m_skipClose = false;
    Volumes m_volumes;
};

}  // namespace game
