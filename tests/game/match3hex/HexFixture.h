/*
 * Test doubles and a ready-made deal for tests of the hex board. A test puts integers in the
 * random source's script, drives the board, then reads back what the listener collected. The
 * listener also checks the ranges of the fly-off and fly-back values as they arrive, so a bad
 * value fails whichever test is running. The row builder gives a full deal in which no two
 * neighbours match, as text with one digit per cell.
 */
#pragma once

#include "game/match3hex/HexBoard.h"
#include "game/match3hex/HexBoardListener.h"
#include "game/match3hex/HexRandom.h"
#include "runtime/core/Random.h"

#include <gtest/gtest.h>
#include <deque>
#include <string>
#include <vector>

namespace game::test {

// A seeded source whose next integer draws can be scripted; scripted values are clamped into
// the asked range, as the harness's `random-script` does.
class ScriptedHexRandom : public match3hex::HexRandom {
public:
    explicit ScriptedHexRandom(std::uint64_t seed = 7) : m_random(seed) {}
    int range(int min, int max) override {
        // Scripted and seeded draws both count here, while unit() does not. The seeded generator
        // moves on only once the script is empty. A scripted 9 asked for in 0..4 comes back as 4,
        // and a scripted -2 as 0.
        ++draws;
        if (script.empty()) return m_random.range(min, max);
        const int v = script.front();
        script.pop_front();
        return v < min ? min : v > max ? max : v;
    }
    double unit() override { return m_random.nextDouble(); }

    std::deque<int> script;
    int draws = 0;

private:
    rt::Random m_random;
};

// Writes down what the board tells its view.
class RecordingHexListener : public match3hex::HexBoardListener {
public:
    struct Fall {
        int id;
        match3hex::HexCell to;
        double delay, duration;
        bool refill;
    };
    void tileCleared(int id, match3hex::HexCell) override { cleared.push_back(id); }
    void targetCleared(int id, match3hex::HexCell) override { targets.push_back(id); }
    void overlayBroken(int id, match3hex::HexCell) override { broken.push_back(id); }
    void chainExtended(match3hex::HexCell) override { ++extended; }
    void tileFalls(int id, match3hex::HexCell to, double delay, double duration, bool refill) override {
        falls.push_back({id, to, delay, duration, refill});
    }
    void notice(std::string_view text) override { notices.emplace_back(text); }
    void tileFliesOff(int, float x, float y, float, double duration) override {
        ++fliesOff;
        EXPECT_GE(x, 220);
        EXPECT_LE(x, 420);
        EXPECT_EQ(y, -110);
        EXPECT_GE(duration, 0.5);
        EXPECT_LT(duration, 2.0);
    }
    void tileFliesBack(int, match3hex::HexCell, float, double delay) override {
        ++fliesBack;
        EXPECT_GE(delay, 0);
        EXPECT_LT(delay, 1);
    }

    std::vector<int> cleared, targets, broken;
    std::vector<Fall> falls;
    std::vector<std::string> notices;
    int extended = 0, fliesOff = 0, fliesBack = 0;
};

// A board without any group of three: each cell takes the lowest kind 0..4 that none of its
// earlier neighbours has.
inline std::vector<std::string> noMoveRows() {
    using match3hex::HexGeometry;
    int kinds[HexGeometry::ROWS][HexGeometry::COLS];
    std::vector<std::string> rows;
    for (int r = 0; r < HexGeometry::ROWS; ++r) {
        std::string w;
        for (int c = 0; c < HexGeometry::COLS; ++c) {
            // Five flags are enough. A cell in an odd column has at most four earlier neighbours
            // (three in the row above and the one to its left), and one in an even column at most
            // two, so a free kind always exists and the loop below stops by 4. Row 0 comes out as
            // 0101010101 and row 1 as 1212121212.
            bool used[5] = {};
            for (const match3hex::HexCell& n : HexGeometry::neighbours({c, r}))
                if (HexGeometry::onGrid(n.c, n.r) && (n.r < r || (n.r == r && n.c < c))) used[kinds[n.r][n.c]] = true;
            int k = 0;
            while (used[k]) ++k;
            kinds[r][c] = k;
            w += static_cast<char>('0' + k);
        }
        rows.push_back(w);
    }
    return rows;
}

}  // namespace game::test
