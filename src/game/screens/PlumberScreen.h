#pragma once

#include "game/plumber/RopeBoardListener.h"
#include "game/screens/PlayScreen.h"

#include <memory>
#include <string>
#include <vector>

namespace rt {
class AssetStore;
}

namespace game {

namespace plumber {
class FireworksRules;
class RopeBoard;
class RopeRandom;
}  // namespace plumber
class ScoreManager;
class TimerManager;

// The fireworks screen: one timed play of the rope board (plumber::RopeBoard) with the fires
// under its columns, the rockets above them, the timer, the money counter and the HUD. It flies
// every launched rocket's trails, counts the rockets that reach the counter, and ends the play
// with success at the target or at the time-out (one rescue on phones), paying and saving.
class PlumberScreen : public PlayScreen, private plumber::RopeBoardListener {
public:
    static constexpr ScreenId kId = ScreenId::PLUMBERSCREEN_ID;
    static constexpr std::string_view kClassName = "PlumberScreen";
    static constexpr std::string_view PAUSE_BUTTON = "Pause";
    static constexpr std::string_view SOUND_BUTTON = "Sound";
    static constexpr std::string_view MUSIC_BUTTON = "Music";
    PlumberScreen();
    ~PlumberScreen() override;

    const WindowClass* pauseWindow() const override;

    // Every way into a play of this screen: writes the play context and changes to the screen.
    static void launch(const PuzzlePlay& play);

    // The timer's time-out, the advertising facade's refusal, and every ask again after them.
    void timesUp();
    // The rescue was granted.
    void refillTimer();
    void updateSoundAndMusic() override;
    // The level timer starts counting (the tutorial's last OK).
    void releaseTimer();
    // The first play's board.
    void setRopeMatchable();
    // Lays the board (the harness): 6 words of 9 pieces; "" or what was wrong.
    std::string layBoard(const std::vector<std::string>& rows);

    std::unique_ptr<plumber::RopeBoard> plumberGame;
    std::unique_ptr<plumber::FireworksRules> rules;
    std::shared_ptr<TimerManager> timerManager;
    std::shared_ptr<ScoreManager> scoreManager;
    // The play's result once it has ended: "success" or "timesUp".
    std::string endedAs;
    // The first play's time waits for its tutorial (until its last OK, or the dialogue ends).
    bool tutorialHoldsTimer = false;

protected:
    struct Visit;
    std::shared_ptr<ScreenBase::Visit> makeVisit() const override;
    void queueFiles(rt::AssetStore& store) override;
    void build() override;
    void onKill() override;

private:
    Visit* visit() const;
    void buildBoardView();
    void buildHud();
    void onFrame(double dt);
    void onButton(std::string_view id);
    void answer(int outcome);
    void success();
    void endAtTimeOut();
    void showResult(bool complete, int coins, int bonus);
    void redrawPiece(int r, int c);
    void redrawAll();
    void updateCounter();

    // What the board tells.
    void pieceDealt(int r, int c) override;
    void pieceTurned(int r, int c) override;
    void coloursChanged() override;
    void fireLit(int c) override;
    void pieceBurnt(int r, int c, int entrySide) override;
    void burnEnded(int points, int rockets) override;
    void rocketLaunched(int c) override;
    void pieceSlides(int r, int c, int rows, double seconds) override;
    void pieceParked(int r, int c, float y) override;
    void pieceFalls(int r, int c, double seconds) override;
    void tutorialAction(std::string_view action) override;
    void holdLifted() override;

    std::unique_ptr<plumber::RopeRandom> m_random;
};

}  // namespace game
