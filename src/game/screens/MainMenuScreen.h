#pragma once

#include "game/base/ScreenBase.h"
#include "runtime/core/Signal.h"

#include <memory>

namespace rt {
class Container;
class FragmentFilter;
class IntervalTimer;
class MovieClip;
class Quad;
}  // namespace rt

namespace game {

class cButton;
class cImage;
class cQuad;
class cTextField;

// The title screen: the intro (shield and swords meeting behind the title, the title
// revealed from the left, the controls sliding in), the greeting of the current profile,
// the music and sound switches, and the ways into the story, the credits and the exit.
class MainMenuScreen : public ScreenBase {
public:
    static constexpr ScreenId kId = ScreenId::MAINMENUSCREEN_ID;
    static constexpr std::string_view kClassName = "MainMenuScreen";
    MainMenuScreen();
    ~MainMenuScreen() override;
    void queueFiles(rt::AssetStore& store) override;
    void build() override;
    void onButtonClicked(const std::string& name) override;
    void OnKeyDown(int keyCode) override;

    // Rewrites the greeting from the current profile ("Hello, <name>!" or "Hello, Guest!").
    void updatePlayerText();
    // "Hello, <name>!" while a profile is current, else "Hello, Guest!".
    static std::string greeting();

    // Decides whether the intro plays (at 0); every Kill advances it, past 3 back to 0.
    int animCounter = 0;

    // The intro's times (seconds from its start).
    static constexpr double kShieldFall = 1.2;
    static constexpr double kSwordsStart = 0.7;
    static constexpr double kSwordsMove = 1.0;
    static constexpr double kOpeningSound = 0.85;
    static constexpr double kRevealStart = 2.0;
    static constexpr double kRevealTime = 1.5;
    static constexpr double kVeilFade = 1.0;
    static constexpr double kSlideStart = 4.0;
    static constexpr double kSlideTime = 0.5;
    static constexpr float kRevealWidth = 450;
    // The debug profile's test play: the mode code and the scene (its pack "A").
    static constexpr std::string_view kTestPlayMode = "Cl";
    static constexpr int kTestPlayScene = 1;
    // The ribbon's wave: the noise scrolls down this many units a second.
    static constexpr double kWaveSpeed = 20;
    static constexpr float kWaveStrength = 10;
    // One frame of the wave: the offset grows by the speed and, once past the ribbon's
    // height, drops by it instead (that frame it does not grow).
    static double advanceWave(double offset, double height, double seconds);

    // --- read by tests and the harness (null or false outside a visit) ---
    cTextField* playerText() const;
    bool introRunning() const;
    float titleClipWidth() const;
    const std::shared_ptr<cImage>& shield() const;
    const std::shared_ptr<cQuad>& blackQuad() const;
    bool creditsShown() const;
    // The ribbon's displacement (null without a ribbon) and the wave's scroll offset.
    const rt::FragmentFilter* ribbonWave() const;
    double waveOffset() const { return visit() ? visit()->waveOffset : 0; }
    const std::shared_ptr<cQuad>& welcomeQuad() const;

protected:
    // The first start of a run also starts the local clock: the device's time now, one
    // second more every second (DecorScreen::updateLocalTime) until the run ends.
    void onStart() override;
    void onKill() override;
    // Every way on from the title screen is a layout button.
    bool needsLayout() const override { return true; }

private:
    struct Visit : ScreenBase::Visit {
        std::shared_ptr<cQuad> blackQuad;
        std::shared_ptr<cImage> shield, leftSword, rightSword, pitaBelakang;
        std::shared_ptr<rt::Container> titleMask;
        std::shared_ptr<rt::MovieClip> ribbon;
        std::shared_ptr<rt::FragmentFilter> wave;
        double waveOffset = 0, waveHeight = 0;
        rt::Connection waveFrames;
        std::shared_ptr<cQuad> welcomeQuad;
        std::weak_ptr<rt::Container> credits;
        rt::Connection skipLink, welcomeLink;
        bool introRunning = false;
        bool settled = false;
    };
    std::shared_ptr<ScreenBase::Visit> makeVisit() const override { return std::make_shared<Visit>(); }
    Visit* visit() const { return visitAs<Visit>(); }

    void buildMenu();
    void buildRibbonWave();
    void playIntro();
    void showSettled();
    void slideIn();
    void setClipWidth(float w);
    void skipIntro();
    void startShimmer(double delay);
    void openStory();
    void openProfiles();
    // The first debug profile's MORE GAMES also starts a clue-search play, for testing.
    void startTestPlay();
    void toggle(bool music);
    cButton* layoutButton(const std::string& key) const;

    // Runs for the whole run, across visits.
    std::unique_ptr<rt::IntervalTimer> m_localClock;
};

}  // namespace game
