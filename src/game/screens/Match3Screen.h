#pragma once

#include "game/match3/Match3Rules.h"
#include "game/screens/PlayScreen.h"
#include "runtime/core/Json.h"

#include <array>
#include <memory>
#include <string>

namespace rt {
class AssetStore;
}

namespace game {

class WindowClass;
namespace match3 {
class Match3Game;
struct Match3Event;
}  // namespace match3
class Match3BoardView;
class ScoreManager;
class cButton;
class cTextField;
class cQuad;

// The screen every match-3 game is played on: it chooses the mode from M3GameMode, gives the
// board its kinds, webs and targets, builds the HUD around it, answers the board's settles
// (success, out of moves with one rescue offer, no move left), pays either end and leaves.
// The rules are the board's (match3::Match3Game) and the game's (match3::Match3Rules).
class Match3Screen : public PlayScreen {
public:
    static constexpr ScreenId kId = ScreenId::MATCH3SCREEN_ID;
    static constexpr std::string_view kClassName = "Match3Screen";
    static constexpr std::string_view PAUSE_BUTTON = "Pause";
    static constexpr std::string_view SOUND_BUTTON = "Sound";
    static constexpr std::string_view MUSIC_BUTTON = "Music";
    static constexpr int ANTIQUE_COIN = 1;
    Match3Screen();
    ~Match3Screen() override;
    bool showsTips() const override { return true; }
    const WindowClass* pauseWindow() const override;

    // Every way into a game (100 drop, 102 material, 103 clean aisle): the mode, then the
    // screen change behind the gates. A material game of the blueprint tutorial sets
    // firstTimePlayMaterial first.
    static void launch(const PuzzlePlay& play);

    void OnKeyDown(int keyCode) override;

    // Called by the board's events and the services.
    void moveUpdated();
    void updateJellyInfo();
    void allTilesTweenComplete();
    void rescue();
    void endGame();
    void nextLevel();
    void gotStamp();
    void updateSoundAndMusic() override;
    // A board at rest laid again (tutorial tables, the harness): kinds, then the pictures.
    void layBoard(const std::array<std::array<int, 8>, 8>& kinds);
    void redrawBoard();
    // The board's pictures and emitters (null before the set-up and after the kill).
    const Match3BoardView* boardView() const;
    // What the HUD shows (the harness's state): the moves number with its colour, the texts
    // on show, the customer panel.
    rt::Json hudState() const;

    std::unique_ptr<match3::Match3Game> m3Game;
    match3::Match3Rules::SetUp setUp;
    int mode = 0;
    int match3Level = 0;
    int totalMatch5() const;
    int totalMoveLeft() const;
    std::array<int, 3> targetType{};
    std::array<int, 3> targetCurrent{};
    std::array<int, 3> targetTotal{};
    bool levelComplete = false;
    bool gameover = false;
    bool rescued = false;
    bool tweenText = false;
    bool firstTimePlayMaterial = false;
    int totalItems = 0;
    int minTarget = 0;
    int stampDroppedCount = 0;
    int coinsAccumulated = 0;
    int customerValue = 0;
    int touchSoundCount = 0;
    std::string dropItemName = "Vintage Tea Cup";
    std::string banner;   // the banner on show, or ""
    std::string endedAs;  // "success" or "outOfMoves" once an end has paid
    match3::Match3Rules::Paid paid;
    int money = 0;  // the money counter's total: matches of five and the customer in the drop game
    std::shared_ptr<ScoreManager> scoreManager;

protected:
    struct Visit;
    std::shared_ptr<ScreenBase::Visit> makeVisit() const override;
    void queueFiles(rt::AssetStore& store) override;
    void build() override;
    void onKill() override;

private:
    Visit* visit() const;
    void buildHud();
    void onFrame(double dt);
    void onBoardEvent(const match3::Match3Event& e);
    void onButton(std::string_view id);
    // The tutorial's pointer targets on this board and the dialogue of a first game.
    void lendTutorialHooks();
    void showBanner(const std::string& text, const std::function<void()>& then);
    void leave();
    match3::Match3Rules::GameEnd gameEnd(bool success) const;
};

}  // namespace game
