#pragma once

#include "game/plumber/RopePiece.h"
#include "game/plumber/RopeSteps.h"

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace game::plumber {

class RopeBoardListener;
class RopeRandom;

// The fireworks board's rules: 6 rows by 9 columns of rope pieces between the fires (below)
// and the rockets (above). A network joining a fire to a rocket turns green and is lit 1.1 s
// later; the fire burns one joined piece per 0.1 s, the rockets fly, the columns compact and
// new pieces fall in, and a path the refill forms burns as a chain. Timed steps run on the
// play's own clock as the screen advances it; the view hears of every change.
class RopeBoard {
public:
    static constexpr int ROWS = 6, COLS = 9, TILE_WIDTH = 64;
    static constexpr int UP = RopePiece::UP, LEFT = RopePiece::LEFT, DOWN = RopePiece::DOWN, RIGHT = RopePiece::RIGHT;
    // Where the screen places the board on the stage; cell (r, c) is centred at (64 c, 64 r).
    static constexpr float BOARD_X = 355, BOARD_Y = 175;

    struct Cell {
        int r = 0;
        int c = 0;
        bool operator==(const Cell&) const = default;
    };

    // Keeps both references for its whole life.
    RopeBoard(RopeRandom& random, RopeBoardListener* listener = nullptr);

    // The dealing chances by level, the deal, dealt again while a path exists, one check.
    void build(int fireworkLevel);

    const RopePiece& at(int r, int c) const { return tilesAr[index(r)][index(c)]; }
    const RopePiece& at(Cell cell) const { return at(cell.r, cell.c); }

    // The cell of a stage point, cut toward zero (it may lie off the board), and its gate key "r_c".
    static Cell cellAtStage(float stageX, float stageY);
    static std::string keyOf(Cell cell) { return std::to_string(cell.r) + "_" + std::to_string(cell.c); }
    static bool onBoard(Cell cell) { return cell.r >= 0 && cell.r < ROWS && cell.c >= 0 && cell.c < COLS; }
    // A touch's beginning at a stage point: the gate, then the cell's tap. False when refused
    // or off the board.
    bool tapStage(float stageX, float stageY);
    // The tap on one piece, after the gate.
    void touchTile(int r, int c);

    // Recolours, marks the complete paths and, with `light`, schedules their lighting; true
    // when a complete path exists. False at once once the play has ended.
    bool checkAll(bool light = true);

    // Lays kinds and steps: 6 words of 9 pieces, a letter (L corner, S straight, T, X cross,
    // D dead end) and a step 0..3 each ("D0S1..."), then checks. A bad word leaves the board as
    // it was and names the row; so does a board that is burning or refilling.
    std::string lay(const std::vector<std::string>& rows);
    // The board in `lay` form, row by row.
    std::vector<std::string> layout() const;
    // Row by row, one letter a piece: W Y R G O by colour, B burnt or out of play.
    std::vector<std::string> colours() const;

    // The play's clock (the screen queues its trails on it too).
    RopeSteps& steps() { return m_steps; }
    void advance(double seconds) { m_steps.advance(seconds); }
    double now() const { return m_steps.now(); }
    // Drops every queued step (the screen is left).
    void stop() { m_steps.clear(); }

    // Asked for every tap with its key; a refusal drops the tap (the tutorial's gate).
    std::function<bool(const std::string&)> gate;
    // True once the play has ended: checks stop.
    std::function<bool()> ended;

    RopeChances chances;
    bool matched = false;
    bool launching = false;
    bool combo = false;
    int destroyCount = 0;
    std::vector<int> toBeLaunched;
    int rocketsLaunched = 0;
    int rocketisLaunching = 0;
    // Pieces still sliding or falling in the refill.
    int tweensLeft() const { return slidesLeft + fallsLeft; }
    int slidesLeft = 0;
    int fallsLeft = 0;
    int longestCombo = 0;
    // Points of every burn so far.
    int score = 0;
    std::array<int, COLS> dropQueues{};
    std::array<int, COLS> dropQueuesTmp{};
    // The rockets' pictures, 1..5, drawn anew after every launch.
    std::array<int, COLS> rocketPictures{};
    // Deals the build needed before it had no path.
    int deals = 0;
    // A build that keeps dealing paths stops dealing after this many and turns the bottom row
    // away from the fires instead.
    static constexpr int kMaxDeals = 1000;

    // Points of a burn of n rockets, as a chain or after a tap.
    static int pointsFor(int rockets, bool chain);

private:
    using Grid = std::array<std::array<bool, COLS>, ROWS>;
    static std::size_t index(int i) { return static_cast<std::size_t>(i); }
    RopePiece& mut(int r, int c) { return tilesAr[index(r)][index(c)]; }
    bool joined(int r, int c, int side) const;
    bool inside(int r, int c) const { return onBoard({r, c}); }
    bool dfsDest(int r, int c);
    void dfsSource(int r, int c, bool marked);
    void scheduleBurn(int r, int c, int entry);
    void dfsDestroy(int r, int c, int entry);
    void scheduleLighting(int c);
    void lightFire(int c);
    void endBurn();
    void launchRocket(int c);
    void rocketLaunched();
    void countDrops();
    void dropPieceComplete();
    void addNewPieces();
    void addPiecesCompleted();
    void resetToBeDestroyed();
    void dealAll();
    void turnAwayFromFires();
    bool hasEnded() const { return ended && ended(); }

    RopeRandom& m_random;
    RopeBoardListener* m_listener;
    RopeSteps m_steps;
    std::array<std::array<RopePiece, COLS>, ROWS> tilesAr{};
    Grid visitedDest{};
    Grid visitedSource{};
    Grid visitedDestroy{};
    std::vector<int> sourceToDestroyPos;
};

}  // namespace game::plumber
