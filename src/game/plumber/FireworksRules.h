#pragma once

#include <array>
#include <functional>
#include <string_view>

namespace game::plumber {

class RopeBoard;

// One fireworks play's figures without display: the target and time by level, the rockets in
// the air and at the counter, success, and how a time-out waits for the board, the rockets and
// any open window before it offers the rescue or ends the play.
class FireworksRules {
public:
    // By fireworks level (below 0 counts as 0).
    static int targetFor(int level);
    static int secondsFor(int level);
    // The counter trail's flight from the rocket stand of the column to the counter text.
    static double trailSeconds(int col);
    // The first play's board, in the board's `lay` form: taps on "2_4", then "2_3" close its
    // one path, from the fire of column 4 to the rocket of column 3.
    static const std::array<std::string_view, 6> tutorialRows;

    // Reads and writes the board's rocket counts; keeps the reference for its whole life.
    explicit FireworksRules(RopeBoard& board) : m_board(board) {}

    void start(int level, bool desktopVersion);

    enum class Outcome {
        None,     // nothing ends
        Held,     // the time is out, the play waits for the board, the rockets or a window
        Offer,    // make the rescue offer (once a play, phones and tablets only)
        End,      // the play ends at the time-out, without bonus
        Success,  // the target is reached
    };

    // A rocket left its stand.
    void launched() { ++flyingRocket; }
    // A rocket's counter trail arrived.
    Outcome arrived();
    // The timer's time-out, and every ask again after it.
    Outcome timesUp();
    // Something that held the time-out may have ended: asks again when the time is out.
    Outcome holdLifted();
    // The rescue was granted: true when the play goes on with a full timer.
    bool refillTimer();
    bool held() const;

    // The coins the play pays: the score; the success bonus is half of it, cut.
    int coins() const;
    static int bonusFor(int coins) { return static_cast<int>(coins * 0.5); }

    // True while a window stands over the play.
    std::function<bool()> windowOpen;

    int level = 0;
    int target = 20;
    int seconds = 100;
    int flyingRocket = 0;
    bool levelComplete = false;
    bool rescued = false;
    bool desktop = true;
    // The timer's time is out (cleared by a granted rescue).
    bool timedOut = false;

private:
    RopeBoard& m_board;
};

}  // namespace game::plumber
