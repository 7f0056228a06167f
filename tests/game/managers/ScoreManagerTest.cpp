/*
 * A score counter is created, given new totals and advanced frame by frame to see what it shows on
 * the way. showScore() only starts a tween; the shown number moves when the fixture's display
 * system advances its tweens. Tests therefore alternate showScore() and run(), and read both the
 * number and its text.
 */
#include "game/managers/ScoreManager.h"

#include "game/TGlobalClass.h"
#include "game/base/MaxCrypto.h"
#include "game/base/cTextField.h"
#include "runtime/display/DisplaySystem.h"

#include <gtest/gtest.h>

#include <climits>

namespace game::test {
namespace {

class ScoreManagerTest : public ::testing::Test {
protected:
    // Clears the shared game state so that no test depends on the one before.
    void SetUp() override { TGlobalClass::reset(); }
    // The tween engine for `seconds` in frames of 1/60 s.
    void run(double seconds) {
        // Adding 0.5 rounds to whole frames instead of cutting off: 0.25 s is 15 frames and 0.5 s
        // is 30.
        for (int i = 0, n = static_cast<int>(seconds * 60 + 0.5); i < n; ++i) m_display.tweens().advance(1.0 / 60);
    }
    static std::string shown(const ScoreManager& s) { return s.scoreDisplayText->text(); }

    rt::DisplaySystem m_display;
};

TEST_F(ScoreManagerTest, a_fresh_counter_shows_its_label_over_the_unit_and_zero) {
    auto money = ScoreManager::create(26, -15, "brady", 0xFFFFFF, "MONEY", "$");
    EXPECT_EQ(money->x(), 26);
    EXPECT_EQ(money->y(), -15);
    EXPECT_EQ(money->scoreDisplay(), 0);
    EXPECT_EQ(money->scoreDescText->text(), "MONEY");
    EXPECT_EQ(shown(*money), "$0");
    EXPECT_EQ(money->scoreDisplayText->y(), 25);
    EXPECT_EQ(money->scoreDescText->fontSize(), 20);
    EXPECT_EQ(money->scoreDisplayText->fontSize(), 25);
    EXPECT_EQ(money->scoreDisplayText->fontName(), "brady");
    EXPECT_FALSE(money->scoreDescText->touchable());
    EXPECT_FALSE(money->scoreDisplayText->touchable());

    // Without arguments the label is SCORE and no unit stands before the number.
    auto score = ScoreManager::create();
    EXPECT_EQ(score->scoreDescText->text(), "SCORE");
    EXPECT_EQ(shown(*score), "0");
}

TEST_F(ScoreManagerTest, the_value_counts_up_in_half_a_second_with_commas) {
    auto s = ScoreManager::create(0, 0, {}, 0xFFFFFF, "MONEY", "$");
    s->showScore(1500);
    EXPECT_EQ(shown(*s), "$0");  // counting starts with the next frame
    run(0.25);
    // Only the bounds are checked midway, so the test doesn't depend on the tween's easing.
    EXPECT_GT(s->scoreDisplay(), 0);
    EXPECT_LT(s->scoreDisplay(), 1500);
    EXPECT_EQ(shown(*s), "$" + TGlobalClass::addCommas(s->scoreDisplay()));
    run(0.25);
    EXPECT_EQ(s->scoreDisplay(), 1500);
    EXPECT_EQ(shown(*s), "$1,500");
}

TEST_F(ScoreManagerTest, a_new_add_counts_afresh_from_the_value_shown) {
    auto s = ScoreManager::create();
    s->showScore(1000);
    run(0.25);
    const int midway = s->scoreDisplay();
    ASSERT_GT(midway, 0);
    // Called with half of the first count still to run. The new count must replace it: two live
    // tweens would both write the number.
    s->showScore(2000);
    run(0.25);
    EXPECT_GT(s->scoreDisplay(), midway);
    // If the first count's remaining quarter second were reused, 2000 would already be reached
    // here.
    EXPECT_LT(s->scoreDisplay(), 2000);  // a whole new half second
    run(0.25);
    EXPECT_EQ(s->scoreDisplay(), 2000);
    EXPECT_EQ(shown(*s), "2,000");
}

// A float can't hold 2147483647 and rounds it up to 2147483648, which no longer fits an int. The
// test shows that the tween ends on the exact total.
TEST_F(ScoreManagerTest, the_largest_total_lands_exactly) {
    auto s = ScoreManager::create();
    s->showScore(INT_MAX);
    run(0.5);
    EXPECT_EQ(s->scoreDisplay(), INT_MAX);
    EXPECT_EQ(shown(*s), "2,147,483,647");
}

TEST_F(ScoreManagerTest, disposal_stops_the_count_and_disposes_both_fields) {
    auto s = ScoreManager::create();
    s->showScore(500);
    run(0.1);
    const int shownNow = s->scoreDisplay();
    // The counter is still held by the test after disposal, so its last number can be read and
    // compared after another second of frames.
    s->dispose();
    run(1);
    EXPECT_EQ(s->scoreDisplay(), shownNow);
    EXPECT_TRUE(s->scoreDescText->disposed());
    EXPECT_TRUE(s->scoreDisplayText->disposed());
    // The tween must be gone from the engine, not just idle, or it would go on holding a disposed
    // counter.
    EXPECT_EQ(m_display.tweens().size(), 0u);
}

}  // namespace
}  // namespace game::test
