#pragma once

#include "game/plumber/RopeBoard.h"
#include "game/plumber/RopeBoardListener.h"
#include "game/plumber/RopeRandom.h"
#include "runtime/core/Random.h"

#include <deque>
#include <optional>
#include <string>
#include <vector>

namespace game::test {

// A seeded source whose next draws can be scripted; scripted values are clamped into the asked
// range, as the harness's `random-script` does. With `always` set, every draw is that value.
class ScriptedRopeRandom : public plumber::RopeRandom {
public:
    explicit ScriptedRopeRandom(std::uint64_t seed = 7) : m_random(seed) {}
    int range(int min, int max) override {
        ++draws;
        int v = 0;
        if (always)
            v = *always;
        else if (!script.empty()) {
            v = script.front();
            script.pop_front();
        } else
            return m_random.range(min, max);
        return v < min ? min : v > max ? max : v;
    }

    std::deque<int> script;
    std::optional<int> always;
    int draws = 0;

private:
    rt::Random m_random;
};

// Writes down what the board tells, with the board time of each call.
class RecordingRopeListener : public plumber::RopeBoardListener {
public:
    struct Timed {
        int r, c;
        double at;
    };
    struct Burn {
        int points, rockets;
        double at;
    };
    struct Move {
        int r, c;
        double seconds;
    };
    void pieceBurnt(int r, int c, int) override { burnt.push_back({r, c, board->now()}); }
    void burnEnded(int points, int rockets) override { burns.push_back({points, rockets, board->now()}); }
    void rocketLaunched(int c) override { rockets.push_back(c); }
    void fireLit(int c) override { lit.push_back({5, c, board->now()}); }
    void pieceSlides(int r, int c, int, double seconds) override { slides.push_back({r, c, seconds}); }
    void pieceFalls(int r, int c, double seconds) override { falls.push_back({r, c, seconds}); }
    void tutorialAction(std::string_view a) override { actions.emplace_back(a); }

    // The time the piece burnt at, or -1.
    double burntAt(int r, int c) const {
        for (const Timed& t : burnt)
            if (t.r == r && t.c == c) return t.at;
        return -1;
    }

    const plumber::RopeBoard* board = nullptr;
    std::vector<Timed> burnt, lit;
    std::vector<Burn> burns;
    std::vector<int> rockets;
    std::vector<Move> slides, falls;
    std::vector<std::string> actions;
};

// Rows of horizontal straights (no rocket, no fire), with the given pieces laid over them.
struct RopeCellWord {
    int r, c;
    const char* word;
};
inline std::vector<std::string> ropeRows(const std::vector<RopeCellWord>& pieces) {
    std::string filler;
    for (int c = 0; c < plumber::RopeBoard::COLS; ++c) filler += "S0";
    std::vector<std::string> rows(plumber::RopeBoard::ROWS, filler);
    for (const RopeCellWord& p : pieces)
        rows[static_cast<std::size_t>(p.r)].replace(static_cast<std::size_t>(2 * p.c), 2, p.word);
    return rows;
}

// Column 0 of six vertical straights (one complete path), then the given pieces over it.
inline std::vector<RopeCellWord> column0(std::vector<RopeCellWord> more = {}) {
    std::vector<RopeCellWord> pieces;
    for (int r = 0; r < plumber::RopeBoard::ROWS; ++r) pieces.push_back({r, 0, "S1"});
    pieces.insert(pieces.end(), more.begin(), more.end());
    return pieces;
}

}  // namespace game::test
