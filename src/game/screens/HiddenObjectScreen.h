#pragma once

#include "game/hiddenobject/HOPlay.h"
#include "game/hiddenobject/HOPlayRules.h"
#include "game/screens/PlayScreen.h"
#include "runtime/core/Signal.h"

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace rt {
class AssetStore;
class Event;
class Image;
class ParticleSystem;
class TouchEvent;
}  // namespace rt

namespace game {

class HOClass;
class HOEffect;
class ScoreManager;
class TimerManager;
class cButton;
class cImage;

// The screen of every hidden-object play: chooses the scene and pack from the play context,
// builds the level (engine, slots, left panel, bar timer, money counter, memorise phase,
// tutorials) and runs it: the timer under its gates, the time-up of each kind of play, misses
// on the bare background, keys, the left panel's buttons, pause and resume.
class HiddenObjectScreen : public PlayScreen {
public:
    static constexpr ScreenId kId = ScreenId::HIDDENOBJECT_ID;
    static constexpr std::string_view kClassName = "HiddenObjectScreen";
    HiddenObjectScreen();
    ~HiddenObjectScreen() override;

    // File stems of the scenes, by scene id, and the pack letters by pack index.
    static const std::array<std::string, 15> latarAr;
    static const std::array<std::string, 3> scenePackLetter;
    static constexpr int UI_BG_offset = 0;

    // Ids of the left panel's buttons (their idx).
    static constexpr std::string_view HINT_BUTTON = "Hint", HINT_BUTTON2 = "Hint2", HINT_BUTTON3 = "Hint3",
                                      PAUSE_BUTTON = "Pause", SOUND_BUTTON = "Sound", MUSIC_BUTTON = "Music";

    // The memorise phase of a memory game runs; its seconds left.
    bool onMemorize = false;
    double onMemorizeTimer = 0;
    // The scene of the play last started (the map's gold star flies from its dot).
    int currentSceneIdx = 0;
    std::string currentScenePack;
    std::string questName;
    std::unique_ptr<HOClass> _HOClass;
    std::unique_ptr<HOEffect> hoEffect;
    std::shared_ptr<TimerManager> timerManager;
    std::shared_ptr<ScoreManager> scoreManager;

    std::shared_ptr<cImage> uiBG;
    std::shared_ptr<cButton> hintButton, hintButton2, hintButton3, pauseButton, soundButton, musicButton;
    std::shared_ptr<cImage> magnet;
    std::shared_ptr<rt::ParticleSystem> magnetPS1, magnetPS2;
    int shakeCount = 0;

    // Counters of the screen, reset by every initialize (the level's own are the engine's
    // LevelTally).
    int touchSoundCount = 0;
    int touchMusicCount = 0;
    bool rescued = false;

    bool showsTips() const override { return true; }
    const WindowClass* pauseWindow() const override;
    // Resumes unless a window covers the play (the player resumes from it), except while memorising.
    void resumeOnFocusReturn(bool windowOpen) override {
        if (!windowOpen || onMemorize) resumeGame();
    }

    void queueFiles(rt::AssetStore& store) override;
    void build() override;
    void OnKeyDown(int keyCode) override;

    // The kind of the running play, from the play context.
    static HOPlayRules::Kind playKind();
    // Every way into a hidden-object play (the map, the extras menu, quests, the next-level key,
    // the harness): writes the play context and the screen's scene, pack and quest, then
    // changes to the screen.
    static void launch(const HOPlay& play);
    // The play context launch writes, without the screen change.
    static void prepare(const HOPlay& play);

    // --- the running level ---
    // One frame of the level: the memorise countdown or the level timer, under their gates.
    void onUpdate(double dt);
    // The bar timer ran out (or the rescue offer was not granted).
    void timesUp();
    // The quest rescue was granted: full time again.
    void refillTimer();
    void onButtonClick(std::string_view id);
    void updateSoundAndMusic() override;
    void UpdateHintTexts();
    void unfreezeTimer();
    // Freezes the play's own tweens and delayed calls; nothing once the level is over.
    void pauseGame() override;
    // One wiggle of the magnet show.
    void shakeMagnet();

    // "Road To Castle A": the scene and pack of the play, for log lines.
    std::string packName() const;

protected:
    void onStart() override;
    void onKill() override;

private:
    void choosePlay();
    void buildLevel();
    void buildPanel();
    void startMemorise();
    void startTutorials(bool& holdSlots);
    // Makes `name` the first wanted item (the first level's tutorial asks for it).
    void putFirst(const std::string& name);
    void onBGTouch(rt::TouchEvent& e);
    void useHintButton(int type);
    void showMagnet();
    void findOne();
    void nextLevelKey();
    void soundMusicTap(bool music);
    bool windowOpen() const;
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
    // Expires with the level: delayed calls made for it hold this.
    std::shared_ptr<int> m_level;
};

}  // namespace game
