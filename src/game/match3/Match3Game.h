#pragma once

#include "game/match3/Match3Event.h"
#include "game/match3/Match3Tile.h"

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace game::match3 {

// The rules of the 8 by 8 match-3 board: tiles over a layer of webs, the drag that becomes a
// swap, the landing of swapped tiles with the firing of power-ups and the charging of moves,
// runs and the pieces they make, refills and cascades, the settle signal, the move search,
// the idle hint and the reshuffle. No display: the board keeps its own queue of timed steps,
// advanced by advance(dt), and reports what it did as events for its view and its screen.
// The board's moves and drop and web counters are the screen's figures; the screen reads and
// sets them through play().
class Match3Game {
public:
    static constexpr int ROWS = 8;
    static constexpr int COLS = 8;
    static constexpr int TILE_WIDTH = 68;
    static constexpr int TILE_HEIGHT = 68;
    static constexpr int BOARD_WIDTH = 560;
    static constexpr int BOARD_HEIGHT = 560;
    static constexpr int tileOffsetX = (BOARD_WIDTH - COLS * TILE_WIDTH) / 2;
    static constexpr int tileOffsetY = (BOARD_HEIGHT - ROWS * TILE_HEIGHT) / 2;

    // Board modes.
    static constexpr int DROP_MODE = 1;
    static constexpr int TARGET_MODE = 2;
    static constexpr int CLEAR_MODE = 3;

    // Directions of a move, indexing Match3Tile::possibleMatches.
    static constexpr int UP = 0;
    static constexpr int LEFT = 1;
    static constexpr int RIGHT = 2;
    static constexpr int DOWN = 3;

    static constexpr double highlightCooldown = 5.0;

    // Uniform whole number in [min, max]. Every draw of the board goes through it, in fixed
    // forms: a kind availableTypeAr[r(0, n - 1)], a web cell r(0, free - 1) then r(1, 100),
    // a hint r(1, count), a sound or picture number r(1, k).
    using RandomRange = std::function<int(int, int)>;

    enum class Web { None, Small, Big };
    enum class Phase { Began, Moved, Ended, Hover };
    using Grid = std::array<std::array<int, COLS>, ROWS>;

    // The figures the board shares with its screen.
    struct Play {
        int totalMoveLeft = 0;
        int totalMatch5 = 0;
        int targetTweening = 0;  // target copies flying; the screen lowers it as each arrives
        std::array<int, 3> targets{};
        int tilesNeededForDrop = 0;
        int tileMatchProgress = 0;
        bool willDropItem = false;
        int totalDropItemOnBoard = 0;
        int maxDropItem = 3;
        int tilesMatched = 0;
        int totalJelly = 0;
        int jellyDestroyed = 0;
        int doubleJellyDestroyed = 0;
        bool textBoxVisible = false;  // the tutorial's text box holds the idle countdown
    };

    // Deals the first board: no run, at least one move. availableTypeAr needs at least three
    // distinct plain kinds. m3GameMode is the game mode (100 drop, 102 material, 103 clean):
    // the material game makes no piece and the drop game scores its matches of five.
    Match3Game(int boardMode, std::vector<int> availableTypeAr, int m3GameMode, RandomRange random);
    ~Match3Game();
    Match3Game(const Match3Game&) = delete;
    Match3Game& operator=(const Match3Game&) = delete;

    // Runs every timed step due within dt seconds, in time order, then the idle countdown.
    void advance(double dt);
    // Drops every pending step and the hint; the board does nothing more. Idempotent.
    void dispose();

    // Events since the last call, oldest first. Recording can be switched off (benchmarks).
    std::vector<Match3Event> takeEvents();
    void setRecordEvents(bool on) { m_record = on; }

    // A touch at board coordinates (the stage position less the board's position).
    void touch(Phase phase, double x, double y);
    // The swap a drag from one cell onto its neighbour makes. Refused (false, nothing changes)
    // for cells off the grid or not neighbours, an empty or moving tile, no moves left, or
    // while a swap or a reshuffle runs.
    bool swapCells(int fromRow, int fromCol, int toRow, int toCol);

    // Webs.
    void addJellys(int count, int bigPercent = 0);
    void requireJellyAt(int row, int col);
    void destroyJelly(int row, int col);
    Web web(int row, int col) const;
    void setWeb(int row, int col, Web w);  // lays or lifts a web without counting

    // Search, hint, reshuffle.
    bool checkPossibleMoves(bool collect = false);
    void highlightPossibleMoves(int cycles = 3, int onlyKind = -1, bool firstOnly = false);
    void stopHighlight();
    void shuffleTiles();
    void noPossibleMoves();

    // A board at rest laid cell by cell (tutorial boards, tests): kinds only, flags untouched.
    void setKind(int row, int col, int kind);
    void lay(const Grid& kinds);

    Play& play() { return m_play; }
    const Play& play() const { return m_play; }
    int boardMode() const { return m_boardMode; }
    const std::vector<int>& availableTypeAr() const { return m_available; }
    // The tile at a cell, or null for an empty cell or one off the grid.
    const Match3Tile* tileAt(int row, int col) const;
    const Match3Tile& tile(int id) const { return m_tiles[static_cast<std::size_t>(id)]; }
    int kindAt(int row, int col) const;  // 0 for an empty cell
    Grid kinds() const;
    int tilesTweening() const { return m_tilesTweening; }
    bool isSwapping() const { return m_isSwapping; }
    bool isShuffling() const { return m_isShuffling; }
    bool settled() const { return m_settled; }
    double highlightTimer() const { return m_highlightTimer; }
    const std::vector<int>& highlightedTiles() const { return m_highlightedTiles; }
    int missingTile(int col) const { return m_missingTile[static_cast<std::size_t>(col)]; }
    bool dropTileAfterSwap(int col) const { return m_dropTileAfterSwap[static_cast<std::size_t>(col)]; }
    int combo() const { return m_combo; }
    int itemJustDropped() const { return m_itemJustDropped; }
    // Matches left to a larger one of a tile still falling through them; when that tile's
    // match misses them (it runs the other way) their run stays on the board.
    int waitedMatches() const { return m_waitedMatches; }
    double now() const { return m_now; }
    bool pendingSteps() const { return !m_steps.empty(); }
    static bool onGrid(int row, int col) { return row >= 0 && row < ROWS && col >= 0 && col < COLS; }

private:
    enum class StepKind {
        SwapLand,
        RemoveEnd,
        FallLand,
        ChangeType,
        ChangeDone,
        MatchEffect,
        Sweep,
        Settle,
        Pulse,
        ShuffleMid,
        ShuffleEnd
    };
    struct Step {
        double due;
        std::uint64_t seq;
        StepKind kind;
        int tile = -1;
        std::uint32_t serial = 0;  // the tile's life, fall or pulse, or the settle check
        int a = 0;
        int b = 0;
        bool f1 = false;
        bool f2 = false;
    };
    void schedule(double delay, StepKind kind, int tile = -1, std::uint32_t serial = 0, int a = 0, int b = 0,
                  bool f1 = false, bool f2 = false);
    void runStep(const Step& s);
    void idleCountdown(double dt);
    void emit(Match3Event e);
    bool recording() const { return m_record && !m_disposed; }
    void sound(const std::string& prefix, int count);

    Match3Tile& t(int id) { return m_tiles[static_cast<std::size_t>(id)]; }
    Match3Tile* at(int row, int col);
    int drawKind();

    // Swap and match.
    void swap(int a, int b, bool tentative = true);
    void swapComplete(int tile, bool tentative, bool withCheck);
    void checkMatch(int tile, bool fromSwap);
    int countMatches(int tile, bool resolve);
    int lineWalk(int tile, bool horizontal, bool resolve, bool makePiece, int limit, bool* waits);
    void releaseRefills(int tile, bool firstOfColumnSwap);

    // Tiles: removal, recycling, power-ups.
    void remove(int tile, int slideTo = -1);
    void onRemoveComplete(int tile);
    void resetTile(int tile, bool noRuns);
    void changeType(int tile, int kind);
    void removeTilePos(int row, int col);
    void bombExplode(int tile);
    void dynamiteExplode(int tile);
    void rocketExplode(int rocket, int partner);
    void countMoving(Match3Tile& tile);

    // Refill and settle.
    void dropNewTiles(int col);
    void fall(Match3Tile& tile, int toRow, int fromRow, double seconds);
    void landed(int tile);
    void allTilesTweenComplete();

    // Hint.
    void tweenHighlight(int tile, bool start, int cycles);
    void addCandidate(bool collect, int pieceRow, int pieceCol, int dir, int p1, int p2);

    int m_boardMode;
    std::vector<int> m_available;
    int m_m3GameMode;
    RandomRange m_random;
    Play m_play;

    std::vector<Match3Tile> m_tiles;
    std::array<std::array<int, COLS>, ROWS> m_grid{};  // tile ids, -1 empty
    std::array<std::array<Web, COLS>, ROWS> m_webs{};
    std::array<int, COLS> m_missingTile{};
    std::array<int, COLS> m_tilesToDrop{};
    std::array<bool, COLS> m_dropTileAfterSwap{};
    std::vector<int> m_unusedTiles;
    int m_tilesTweening = 0;

    bool m_isSwapping = false;
    int m_tilesSwapped = 0;
    int m_aSwapped = -1;
    int m_bSwapped = -1;
    int m_otherTileSwapped = -1;
    bool m_swapOneColumn = false;
    int m_swappedColA = -1;
    int m_swappedColB = -1;
    int m_swappedRow = -1;
    bool m_matchAfterSwap = false;
    bool m_enableSwapBack = true;
    int m_combo = 0;
    int m_beginTouchRow = -1;
    int m_beginTouchCol = -1;

    bool m_isShuffling = false;
    double m_highlightTimer = highlightCooldown;
    std::vector<int> m_highlightedTiles;
    int m_itemJustDropped = -1;
    int m_waitedMatches = 0;
    bool m_settled = true;

    double m_now = 0;
    std::uint64_t m_seq = 0;
    std::vector<Step> m_steps;  // a heap on (due, seq)
    std::uint32_t m_settleSerial = 0;
    bool m_disposed = false;
    bool m_record = true;
    std::vector<Match3Event> m_events;
};

}  // namespace game::match3
