#pragma once

#include "game/match3hex/HoneyGameRules.h"
#include "game/screens/Match3HexGame.h"
#include "game/screens/PlayScreen.h"
#include "game/utilities/LoanShark.h"
#include "runtime/core/Signal.h"

#include <memory>
#include <string>
#include <vector>

namespace rt {
class AssetStore;
class Image;
class TextureAtlas;
}  // namespace rt

namespace game {

class HexaTile;
class ScoreManager;
class TimerManager;
class cButton;
class cImage;
class cTextField;

// The honey game: bring the goal's honey to the counter before the bar timer runs out.
// Each honey is worth 2 coins; a win pays half again, raises the honey level and starts the
// hour's wait; a time-out pays what was earned (after one rescue offer on mobile).
class Match3HexScreen : public PlayScreen {
public:
    static constexpr ScreenId kId = ScreenId::MATCH3HEXSCREEN_ID;
    static constexpr std::string_view kClassName = "Match3HexScreen";
    static constexpr std::string_view PAUSE_BUTTON = "Pause", SOUND_BUTTON = "Sound", MUSIC_BUTTON = "Music";

    Match3HexScreen() : PlayScreen(kId, kClassName) {}

    // The honey pause window (windows.Macth3HexScreen::WPauseGame, the game's own spelling).
    const WindowClass* pauseWindow() const override;
    // Every way into a play of this screen: writes the play context and changes to the screen.
    static void launch(const PuzzlePlay& play);

    void tweenTargetTile(HexaTile& tile, float stageX, float stageY);
    void timesUp();
    void refillTimer();
    void updateSoundAndMusic() override;
    void setHoneyMatchable();

    // The game's figures (goal, count, ending) and the board.
    match3hex::HoneyGameRules rules;
    Match3HexGamePtr m3HexGame;
    int targetCount() const { return rules.targetCount; }
    int goal() const { return rules.goal; }
    bool levelComplete() const { return rules.levelComplete; }
    bool rescued() const { return rules.rescued; }
    // The first game's tutorial holds the timer while its dialogue shows.
    bool tutorialHoldsTimer = false;

    std::shared_ptr<rt::TextureAtlas> UIAtlas;
    std::shared_ptr<cImage> BG_UI, targetImg;
    std::shared_ptr<TimerManager> timerManager;
    std::shared_ptr<cTextField> targetText, targetCountText;
    std::shared_ptr<ScoreManager> scoreManager;
    std::shared_ptr<cButton> pauseButton, soundButton, musicButton;

protected:
    void queueFiles(rt::AssetStore& store) override;
    // Starts a game once the files are in.
    void build() override;
    void onKill() override;

private:
    void onUpdate(double seconds);
    void onButton(const std::string& id);
    void tweenTargetTileComplete(const std::shared_ptr<rt::Image>& image);
    void win();
    void openResult(int coins, int bonus);
    void buildHud();

    std::unique_ptr<LoanShark<rt::Image>> targetTilesPool;
    std::vector<std::shared_ptr<rt::Image>> m_flying;
    std::vector<rt::Connection> m_links;
    std::shared_ptr<int> m_game;
};

}  // namespace game
