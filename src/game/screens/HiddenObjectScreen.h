#pragma once

#include "game/screens/PlayScreenStandIn.h"
#include "runtime/core/Signal.h"

#include <array>
#include <memory>
#include <string>
#include <vector>

namespace rt {
class AssetStore;
class TouchEvent;
}

namespace game {

class HOClass;
class HOEffect;
class ScoreManager;
class TimerManager;

// The screen of every hidden-object play. For now it builds the level of the play context
// (scene, pack, modes) with its engine, slots, money counter and timer; the panel, the
// timer's run, hints and the result windows come with the screen's own work.
class HiddenObjectScreen : public PlayScreenStandIn {
public:
    static constexpr ScreenId kId = ScreenId::HIDDENOBJECT_ID;
    static constexpr std::string_view kClassName = "HiddenObjectScreen";
    HiddenObjectScreen();
    ~HiddenObjectScreen() override;

    // File stems of the scenes, by scene id, and the pack letters by pack index.
    static const std::array<std::string, 15> latarAr;
    static const std::array<std::string, 3> scenePackLetter;
    static constexpr int UI_BG_offset = 0;

    // The memorise phase of a level is running (the play resumes on focus return).
    bool onMemorize = false;
    // The scene of the play last started (the map's gold star flies from its dot).
    int currentSceneIdx = 0;
    std::string currentScenePack;
    std::string questName;
    std::unique_ptr<HOClass> _HOClass;
    std::unique_ptr<HOEffect> hoEffect;
    std::shared_ptr<TimerManager> timerManager;
    std::shared_ptr<ScoreManager> scoreManager;

    // Counters of the level.
    int correctClicks = 0;
    int missClicks = 0;
    int itemsFound = 0;
    int moneyGotFromCoins = 0;  // the level's money from scattered coins
    bool usedHint = false;
    double swiftHandsTimer = 0;
    std::vector<double> swiftHandsTimes;

    bool showsTips() const override { return true; }
    std::string_view pauseWindowName() const override { return "windows.HiddenObjectScreen::WPauseGame"; }
    // Resumes unless a window covers the play (the player resumes from it), except while memorising.
    void resumeOnFocusReturn(bool windowOpen) override {
        if (!windowOpen || onMemorize) resumeGame();
    }

    void loadAssets() override;
    void initialize(bool buildInterface = true) override;

    // "Road To Castle A": the scene and pack of the play, for log lines.
    std::string packName() const;

protected:
    void onStart() override;
    void onKill() override;

private:
    void choosePlay();
    void buildLevel();
    void onBGTouch(rt::TouchEvent& e);
    // The engine's particles, the night spot, the scene effects and the pinch's simulated
    // second finger (HiddenObjectScreenEffects.cpp).
    void queueEffectAssets(rt::AssetStore& store);
    void buildEffects();
    void disposeEffects();
    // What the result window shows: the items atlas and the star emitter (HiddenObjectScreenResults.cpp).
    void queueResultAssets(rt::AssetStore& store);

    std::vector<rt::Connection> m_links;
    bool m_bgTouch = false;
    float m_bgX = 0, m_bgY = 0;
};

}  // namespace game
