#pragma once

#include <array>

namespace game::match3hex {

// One honey game's figures without display: the level's goal and time, the honey landed, the
// coins, and how a landing, a time-out and a rescue end or continue the game.
class HoneyGameRules {
public:
    // By honey level (below 0 counts as 0).
    static int goalFor(int level);
    static int secondsFor(int level);
    static bool overlaysFor(int level);

    // The first game's board: kinds of rows 0..7, columns 0..7 (columns 8 and 9 keep their
    // deal). Its honey group of four is column 3, rows 1..3, with column 4, row 1.
    static const std::array<std::array<int, 8>, 8> honeyMatchableTiles;

    void start(int level);

    // A honey reached the counter: count + 1, 2 coins; true when it won the game (the count
    // reached the goal exactly, before any other ending).
    bool land();

    enum class TimeOut {
        Nothing,  // the game has ended already
        Offer,    // make the rescue offer (once a game, mobile only)
        End,      // the game ends now, without bonus
    };
    TimeOut timesUp(bool desktop);
    // The rescue was granted: true when the game goes on with a full timer.
    bool refillTimer() const { return !levelComplete; }

    // The coins of the honey landed so far, and the win's bonus (half, truncated).
    int coins() const { return 2 * targetCount; }
    static int bonusFor(int coins) { return static_cast<int>(coins * 0.5); }

    int level = 0;
    int goal = 30;
    int seconds = 100;
    int targetCount = 0;
    bool levelComplete = false;
    bool rescued = false;
};

}  // namespace game::match3hex
