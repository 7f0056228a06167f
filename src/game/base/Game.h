#pragma once

#include "game/base/ScreenId.h"
#include "game/base/ScreenTransition.h"
#include "runtime/core/Signal.h"
#include "runtime/display/Container.h"
#include "runtime/input/InputEvent.h"

#include <memory>
#include <string>

namespace rt {
class Stage;
class Timeline;
}  // namespace rt

namespace game {

class ScreenBase;
class cImage;
class cQuad;
class cTextField;

// The root display: the layers, the gates and the screen change between them, the
// transition overlay (touch catcher, loading, information and tip lines), focus loss
// and return, and key forwarding. Screens change only through fadeToScreen.
class Game : public rt::Container {
public:
    // The phases of a screen change.
    using Phase = ScreenTransition::Phase;

    // Builds the layers and the managers into Global; Global.init must have run.
    static std::shared_ptr<Game> create();
    // Start-up, once Global.init has run: records the stage in Global, builds the root
    // display and adds it to the stage, which starts the loading screen. The stage keeps it.
    static std::shared_ptr<Game> startOn(rt::Stage& stage);
    ~Game() override;

    // Requests a screen change; ignored while the gates are shut for one (see phase()).
    void fadeToScreen(ScreenBase* next, double musicVolume = 1, double sfxVolume = 1, bool skipOpen = false,
                      bool skipClose = false);
    // The same with the screen of that id in the screen table.
    void fadeToScreen(ScreenId next, double musicVolume = 1, double sfxVolume = 1, bool skipOpen = false,
                      bool skipClose = false);
    // fadeToScreen on the running root display; false when there is none.
    static bool fadeTo(ScreenId next);
    // "" shows the localised "now_loading".
    void setLoadingText(const std::string& text = "");
    void setInfoText(const std::string& text = "");
    void showTips();

    void closeGateComplete();
    void fadeComplete();
    // Once per frame: the current screen's Update, then one step of a running change.
    void enter_frame();
    void tweenLoadingText();
    void onDeactivateHandler();
    void onActivateHandler();
    // Forwards a key to the current screen outside a change. Returns true when the key's
    // default action (leaving the application, for Back and Escape) is prevented.
    bool onExit(int keyCode);

    Phase phase() const;
    static const char* phaseName(Phase p);
    bool gatesOpen() const;
    // The transition's progress in tenths: 10 when the gates have shut, down to -1, then up to 11.
    int timeTenths() const { return m_transition.tenths(); }
    double timeRatio() const { return m_transition.ratio(); }
    bool fadingOut() const { return m_transition.fadingOut(); }
    const ScreenTransition& transition() const { return m_transition; }
    bool paused() const { return pauseGame; }

    // Public for the screens that snap the gates open when their intro is skipped.
    std::shared_ptr<cImage> gateLeft;
    std::shared_ptr<cImage> gateRight;

    // The overlay, for the loading screen and tests.
    const std::shared_ptr<cQuad>& touchCatcher() const { return _loading; }
    const std::shared_ptr<cTextField>& loadingLine() const { return _loading2; }
    const std::shared_ptr<cTextField>& infoLine() const { return _loading3; }
    const std::shared_ptr<cTextField>& tipLine() const { return tipsText; }
    const std::string& loadingText() const;
    std::uint32_t loadingColor() const;
    float loadingSize() const;
    float loadingAlpha() const;
    bool tipVisible() const;

    // Registers the font names of data/fonts.xml (vector and bitmap fonts); false when the
    // file is missing or broken (text then falls back to the default face).
    static bool registerFonts();

    static constexpr float kGateShut = 512.0f;
    static constexpr float kGateLeftOpen = 0.0f;
    static constexpr float kGateRightOpen = 1024.0f;
    static constexpr double kGateSeconds = 0.5;
    static constexpr double kTipDelay = 0.5;

protected:
    Game() = default;

private:
    void build();
    void onAddedToStage();
    void onInput(const rt::InputEvent& e);
    void onTouchLoading();
    void moveGates(float left, float right, bool notify);
    void snapGates(float left, float right);
    void stopLoadingBlink();
    void restoreLoadingStyle();
    void applyLineAlpha(float alpha);
    bool desktop() const;

    // The overlay: the touch catcher and the loading, information and tip lines.
    std::shared_ptr<cQuad> _loading;
    std::shared_ptr<cTextField> _loading2;
    std::shared_ptr<cTextField> _loading3;
    std::shared_ptr<cTextField> tipsText;

    ScreenTransition m_transition;
    bool pauseGame = false;
    std::shared_ptr<rt::Timeline> loadingTween;

    // Keys of the delayed calls of the tip and of the blink.
    char m_tipCallKey = 0, m_blinkCallKey = 0;

    rt::Connection m_addedConnection, m_touchConnection, m_frameConnection, m_inputConnection;
    bool m_listeningActivate = false;
};

}  // namespace game
