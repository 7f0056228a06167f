/*
 * Checks the fireworks play: the target and time of each level, and how rockets in flight, pending
 * paths, open windows and the one rescue decide when a play ends. A small harness joins the rope
 * board to the rules, so a launch on the board becomes a later arrival in the rules, and the
 * outcomes are stored with the board's clock. The tests lay pieces, advance that clock and compare
 * the sequence of outcomes. The rescue test calls the rules directly and needs no clock.
 */
#include "game/plumber/FireworksRules.h"

#include "game/plumber/RopeFixture.h"

#include <gtest/gtest.h>

namespace game::test {
namespace {

using plumber::FireworksRules;
using plumber::RopeBoard;
using Outcome = FireworksRules::Outcome;

TEST(FireworksRulesTest, target_and_time_by_level) {
    // The target is 20 plus the level, capped at 40 from level 20. The time is 100 plus 5 for
    // every third level, capped at 150: level 25 gives 100 + 8 * 5 = 140. Levels below 0 count as
    // 0.
    const int table[][3] = {{-4, 20, 100}, {0, 20, 100},  {3, 23, 105},  {7, 27, 110}, {10, 30, 115},
                            {20, 40, 130}, {25, 40, 140}, {30, 40, 150}, {40, 40, 150}};
    for (const auto& row : table) {
        EXPECT_EQ(FireworksRules::targetFor(row[0]), row[1]) << row[0];
        EXPECT_EQ(FireworksRules::secondsFor(row[0]), row[2]) << row[0];
    }
    EXPECT_NEAR(FireworksRules::trailSeconds(0), 0.48, 1e-9);
    // Each column to the right adds 0.128 seconds to the flight, so column 4 takes 0.48 + 4 *
    // 0.128 = 0.992.
    EXPECT_NEAR(FireworksRules::trailSeconds(4), 0.992, 1e-9);
    EXPECT_NEAR(FireworksRules::trailSeconds(8), 1.504, 1e-9);
}

// A board and its play joined as the screen joins them: each launch flies a counter trail on
// the play's clock, every lifted hold asks the time-out again.
class Play : public RecordingRopeListener {
public:
    Play() {
        board = &b;
        // The board asks the rules whether the play is over and the rules ask this object about
        // windows. Both callbacks hold this, so a Play must stay where it was built.
        b.ended = [this] { return rules.levelComplete; };
        rules.windowOpen = [this] { return windowOpen; };
    }
    void rocketLaunched(int c) override {
        RecordingRopeListener::rocketLaunched(c);
        // The launch is counted before its arrival is scheduled, so the rules know of the rocket
        // for the whole flight.
        rules.launched();
        b.steps().schedule(FireworksRules::trailSeconds(c), [this] {
            arrivals.push_back(b.now());
            note(rules.arrived());
        });
    }
    void holdLifted() override { note(rules.holdLifted()); }
    void note(Outcome o) {
        // Calls that decide nothing are dropped, so the list holds just the answers a screen would
        // have to act on.
        if (o != Outcome::None) outcomes.push_back({o, b.now()});
    }
    void timesUp() { note(rules.timesUp()); }
    // The target time is absolute while advance() takes a step. The extra millionth of a second
    // makes sure that an event due exactly at t has run.
    void runTo(double t) { b.advance(t + 1e-6 - b.now()); }

    // Members are built in this order: the board needs the random source, and the rules need the
    // board.
    ScriptedRopeRandom random;
    RopeBoard b{random, this};
    FireworksRules rules{b};
    bool windowOpen = false;
    std::vector<double> arrivals;
    std::vector<std::pair<Outcome, double>> outcomes;
};

TEST(FireworksRulesTest, three_rockets_arrive_apart_and_success_is_judged_at_the_last) {
    Play play;
    play.rules.start(0, true);
    // Set after start(), which would otherwise leave the level's own target of 20, out of reach
    // for three rockets.
    play.rules.target = 3;
    // Columns 0, 4 and 8 of vertical straights: one check, three paths, lit together.
    std::vector<RopeCellWord> pieces;
    for (int c : {0, 4, 8})
        for (int r = 0; r < RopeBoard::ROWS; ++r) pieces.push_back({r, c, "S1"});
    ASSERT_EQ(play.b.lay(ropeRows(pieces)), "");
    play.runTo(2.05);
    ASSERT_EQ(play.burns.size(), 1u);
    EXPECT_EQ(play.burns[0].points, 9);
    // Just after the launch at 2.0 all three are still in the air, and nothing has been judged.
    EXPECT_EQ(play.rules.flyingRocket, 3);
    play.runTo(4);
    ASSERT_EQ(play.arrivals.size(), 3u);
    // Launch at 2.0 plus the flight of each column: 0.48, 0.992 and 1.504.
    EXPECT_NEAR(play.arrivals[0], 2.48, 1e-6);
    EXPECT_NEAR(play.arrivals[1], 2.992, 1e-6);
    EXPECT_NEAR(play.arrivals[2], 3.504, 1e-6);
    ASSERT_FALSE(play.outcomes.empty());
    EXPECT_EQ(play.outcomes[0].first, Outcome::Success);
    // Success comes with the last arrival, not with the first or at the launch, although the
    // target was already covered by the rockets in flight.
    EXPECT_NEAR(play.outcomes[0].second, 3.504, 1e-6);
    EXPECT_EQ(play.b.rocketsLaunched, 3);
    EXPECT_EQ(play.b.rocketisLaunching, 0);
    EXPECT_EQ(play.rules.coins(), 9);
    // The bonus is half the coins, rounded down: 75 gives 37.
    EXPECT_EQ(FireworksRules::bonusFor(75), 37);
    // Ended: the refill checks no more.
    EXPECT_FALSE(play.b.checkAll());
}

TEST(FireworksRulesTest, time_outs) {
    struct Case {
        const char* what;
        bool desktop;
        bool path;           // a path is pending when the time runs out
        double tapBreaksAt;  // a tap on row 2 breaks it (-1: none)
        bool windowOpen;     // a window stands over the play
        std::vector<Outcome> outcomes;
        double endsAt;  // -1: when the time runs out
    };
    // At level 0 the target is 20, so the single rocket of a burning path cannot win. Its launch
    // at 2.0 and flight of 0.48 put the end at 2.48. In the last case the window never closes, so
    // the play stays held and incomplete.
    const Case cases[] = {
        {"desktop, nothing pending: ends at once", true, false, -1, false, {Outcome::End}, 0.5},
        {"phone: the rescue offer first", false, false, -1, false, {Outcome::Offer}, 0.5},
        {"a pending path holds it; the tap that breaks it ends the play",
         true,
         true,
         0.8,
         false,
         {Outcome::Held, Outcome::End},
         0.8},
        {"a path that burns: ends when its rocket has arrived",
         true,
         true,
         -1,
         false,
         {Outcome::Held, Outcome::End},
         2.48},
        {"a window holds it", true, false, -1, true, {Outcome::Held}, -1},
    };
    for (const Case& k : cases) {
        Play play;
        play.rules.start(0, k.desktop);
        play.windowOpen = k.windowOpen;
        ASSERT_EQ(play.b.lay(ropeRows(k.path ? column0() : std::vector<RopeCellWord>{})), "");
        play.runTo(0.5);
        play.timesUp();
        if (k.tapBreaksAt >= 0) {
            play.runTo(k.tapBreaksAt);
            play.b.tapStage(RopeBoard::BOARD_X, RopeBoard::BOARD_Y + 128);
        }
        play.runTo(5);
        std::vector<Outcome> got;
        for (const auto& o : play.outcomes) got.push_back(o.first);
        EXPECT_EQ(got, k.outcomes) << k.what;
        // A negative endsAt skips the comparison of times. The tolerance is wider than in the test
        // above because timesUp() is called a millionth after 0.5.
        if (k.endsAt >= 0 && !play.outcomes.empty()) {
            EXPECT_NEAR(play.outcomes.back().second, k.endsAt, 1e-5) << k.what;
        }
        EXPECT_EQ(play.rules.levelComplete, k.outcomes.back() == Outcome::End) << k.what;
    }
}

TEST(FireworksRulesTest, one_rescue_a_play) {
    Play play;
    play.rules.start(2, false);
    EXPECT_EQ(play.rules.timesUp(), Outcome::Offer);
    EXPECT_TRUE(play.rules.refillTimer());
    EXPECT_FALSE(play.rules.timedOut);
    // Granting the rescue cleared the time-out, so lifting a hold must not end a play whose time
    // is running.
    EXPECT_EQ(play.rules.holdLifted(), Outcome::None) << "the time is running again";
    EXPECT_EQ(play.rules.timesUp(), Outcome::End) << "no second offer";
    EXPECT_FALSE(play.rules.refillTimer()) << "a late answer changes nothing";
    EXPECT_EQ(play.rules.timesUp(), Outcome::None);

    // Declined: the answer asks the time-out again and the play ends.
    play.rules.start(2, false);
    // The same object is started again after using up its rescue, and the offer is back, so
    // start() must renew it.
    EXPECT_EQ(play.rules.timesUp(), Outcome::Offer);
    EXPECT_EQ(play.rules.timesUp(), Outcome::End);
}

}  // namespace
}  // namespace game::test
