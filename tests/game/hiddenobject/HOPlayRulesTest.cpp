/*
 * Checks the rules the play screen asks while a scene runs: pack choice, hint buttons, time-up,
 * timer holds, keys, memorise layouts and the list of recent scenes. The rules are static calls
 * that take their input as arguments. The time-up test is the exception in its setup: it runs a
 * real BarTimer, which reads the global play state, so that test saves the state for each row and
 * writes it back.
 */
#include "game/hiddenobject/HOPlayRules.h"

#include "game/ConstClass.h"
#include "game/TGlobalClass.h"
#include "game/TPlayerData.h"
#include "game/managers/BarTimer.h"
#include "runtime/input/InputEvent.h"

#include <gtest/gtest.h>

namespace game::test {
namespace {

using Kind = HOPlayRules::Kind;

TEST(HOPlayRules, story_packs_alternate_and_hint_buttons_centre_by_player_level) {
    // Story and quest plays share one alternation; the play after a "C" play takes "A".
    std::string pack;
    std::vector<std::string> seen;
    // Each answer is stored in pack and becomes the input of the next call. The empty string
    // stands for no earlier play and leads to "A".
    for (int i = 0; i < 3; ++i) seen.push_back(pack = HOPlayRules::nextStoryPack(pack));
    EXPECT_EQ(seen, (std::vector<std::string>{"A", "B", "A"}));
    EXPECT_EQ(HOPlayRules::nextStoryPack("C"), "A");

    struct Case {
        int level;
        bool all;
        int count;
        float firstX;
    };
    // The steps lie at levels 10 and 20, so 9, 10, 19 and 20 test both sides of each. The last row
    // shows that the flag gives all three buttons even at level 1.
    for (const Case& c : {Case{1, false, 1, 99}, Case{9, false, 1, 99}, Case{10, false, 2, 67}, Case{19, false, 2, 67},
                          Case{20, false, 3, 52}, Case{45, false, 3, 52}, Case{1, true, 3, 52}}) {
        const HOPlayRules::HintLayout l = HOPlayRules::hintLayout(c.level, c.all);
        EXPECT_EQ(l.count, c.count) << c.level;
        EXPECT_FLOAT_EQ(l.x[0], c.firstX) << c.level;
        // All three positions are filled at a spacing of 53 even when count is 1, so a caller must
        // go by count and not by the positions.
        EXPECT_FLOAT_EQ(l.x[1] - l.x[0], 53) << c.level;
        EXPECT_FLOAT_EQ(l.x[2] - l.x[1], 53) << c.level;
    }
}

// The bar timer runs out under the virtual frame step and hands its time-up to the rules of
// the play, as the screen does.
TEST(HOPlayRules, time_up_by_kind_of_play_relax_and_platform) {
    struct Case {
        Kind kind;
        int gameMode;
        bool relax, desktop, rescued, cannotFail;
        bool called;  // the bar timer reports the time-up at all
        HOPlayRules::TimeUp out;
    };
    const int plain = 41;
    // The last braces read express drop, rescue offer, stop slots, fail. In express mode the drop
    // replaces every other effect, also for a quest on a phone, where a plain play would get the
    // rescue offer.
    const Case cases[] = {
        // story: never fails; relax holds the report, with the same effect
        {Kind::Story, plain, false, false, false, true, true, {false, false, true, false}},
        {Kind::Story, plain, true, false, false, true, false, {}},
        {Kind::Story, ConstClass::EXPRESS_MODE, true, true, false, true, true, {true, false, false, false}},
        // extras and the developer shortcut fail at once, also in relax mode
        {Kind::Extras, 0, false, true, false, false, true, {false, false, true, true}},
        {Kind::Extras, 0, true, false, false, false, true, {false, false, false, true}},
        {Kind::Other, plain, false, false, false, false, true, {false, false, true, true}},
        // quest: one rescue offer on a phone, none on desktop
        {Kind::Quest, plain, false, false, false, false, true, {false, true, false, false}},
        {Kind::Quest, plain, false, false, true, false, true, {false, false, true, true}},
        {Kind::Quest, plain, false, true, false, false, true, {false, false, true, true}},
        {Kind::Quest, ConstClass::EXPRESS_MODE, false, false, false, false, true, {true, false, false, false}},
    };
    for (const Case& c : cases) {
        TGlobalClass::State& g = TGlobalClass::state();
        // A copy, not a reference, so the state can be put back after the row has overwritten it
        // through g.
        const TGlobalClass::State savedGlobal = g;
        const bool savedRelax = TPlayerData::state().relaxMode;
        // The timer is given only seconds and a callback, so it learns the kind of play and relax
        // mode from these globals. They must be set before it runs, and must agree with the
        // arguments handed to timeUp.
        g.arcadeMode = c.kind == Kind::Story;
        g.extrasMode = c.kind == Kind::Extras;
        g.HOisQuest = c.kind == Kind::Quest;
        g.HOGameMode = c.gameMode;
        TPlayerData::state().relaxMode = c.relax;
        // Stays empty if the timer holds its report, which keeps "never called" apart from a
        // report in which all four effects are false.
        std::optional<HOPlayRules::TimeUp> got;
        BarTimer timer(10, [&] {
            got = HOPlayRules::timeUp(c.kind, c.gameMode == ConstClass::EXPRESS_MODE, c.desktop, c.rescued, c.relax,
                                      c.cannotFail);
        });
        // 660 steps of 1/60 make 11 seconds for a 10 second timer, so rounding in the summed steps
        // cannot leave it short of its end.
        for (int frame = 0; frame < 11 * 60; ++frame) timer.updateTimer(1.0 / 60);
        const std::string at = std::to_string(static_cast<int>(c.kind)) + " mode " + std::to_string(c.gameMode) +
                               (c.relax ? " relax" : "") + (c.desktop ? " desktop" : " phone");
        // The timer counts as run out even in the relaxed story play, where the callback is not
        // called.
        EXPECT_TRUE(timer.timesUp) << at;
        ASSERT_EQ(got.has_value(), c.called) << at;
        if (got) {
            EXPECT_EQ(got->expressDrop, c.out.expressDrop) << at;
            EXPECT_EQ(got->rescueOffer, c.out.rescueOffer) << at;
            EXPECT_EQ(got->stopSlots, c.out.stopSlots) << at;
            EXPECT_EQ(got->fail, c.out.fail) << at;
        }
        g = savedGlobal;
        TPlayerData::state().relaxMode = savedRelax;
    }
}

TEST(HOPlayRules, the_timer_stands_while_anything_holds_it) {
    EXPECT_TRUE(HOPlayRules::timerAdvances({}));
    // Each round starts from a fresh gate and raises one flag, so every flag is shown to hold the
    // timer on its own.
    for (int i = 0; i < 6; ++i) {
        HOPlayRules::FrameGate g;
        bool* flags[] = {&g.windowOpen, &g.tutorialText, &g.timesUp, &g.allFound, &g.showingHint, &g.expressFlight};
        *flags[i] = true;
        EXPECT_FALSE(HOPlayRules::timerAdvances(g)) << i;
    }
}

TEST(HOPlayRules, developer_keys_act_only_for_their_own_profile) {
    using A = HOPlayRules::KeyAction;
    using P = HOPlayRules::Profile;
    struct Case {
        int key;
        A normal, shortWaits, cheatTargets;
    };
    // The two pause keys work in all three profiles. Key 66 has no action in any of them and shows
    // that unknown keys are ignored.
    for (const Case& c :
         {Case{rt::Key::Back, A::Pause, A::Pause, A::Pause}, Case{rt::Key::Escape, A::Pause, A::Pause, A::Pause},
          Case{rt::Key::Space, A::None, A::None, A::FindOne}, Case{rt::Key::Tab, A::None, A::None, A::NextLevel},
          Case{65, A::None, A::SpecialOffer, A::None}, Case{66, A::None, A::None, A::None}}) {
        EXPECT_EQ(HOPlayRules::keyAction(c.key, P::Normal), c.normal) << c.key;
        EXPECT_EQ(HOPlayRules::keyAction(c.key, P::ShortWaits), c.shortWaits) << c.key;
        EXPECT_EQ(HOPlayRules::keyAction(c.key, P::CheatTargets), c.cheatTargets) << c.key;
    }
}

TEST(HOPlayRules, memorise_layouts_fill_rows_and_centre_a_lone_last_text) {
    const auto seven = HOPlayRules::memorisePictures(7);
    ASSERT_EQ(seven.size(), 7u);
    // Seven pictures split into rows of four and three: index 3 still ends the first row, index 4
    // opens the second.
    EXPECT_FLOAT_EQ(seven[3].x, 310 + 3 * 140);
    EXPECT_FLOAT_EQ(seven[4].x, 310 + 50);  // second row of three, shifted
    EXPECT_FLOAT_EQ(seven[4].y, 300);
    const auto five = HOPlayRules::memorisePictures(5);
    // Five pictures split into three and two, with another left edge and a larger shift than seven
    // have.
    EXPECT_FLOAT_EQ(five[3].x, 340 + 80);
    EXPECT_FLOAT_EQ(five[3].y, 300);
    const auto six = HOPlayRules::memoriseTexts(6);
    EXPECT_FLOAT_EQ(six[5].x, 600);
    // Texts stand in two columns with rows 65 apart: index 5 is on the third row, 2 x 65 = 130
    // down. The upward shift grows with the number of texts, from 10 for six to 50 for seven.
    EXPECT_FLOAT_EQ(six[5].y, 200 + 130 - 10);
    const auto seventh = HOPlayRules::memoriseTexts(7);
    EXPECT_FLOAT_EQ(seventh[6].x, 500);  // alone on its row
    EXPECT_FLOAT_EQ(seventh[6].y, 200 + 195 - 50);
    // The tighter side decides. The numbers agree with a box of 100 by 80: 100 / 200 in the first
    // case, 80 / 160 in the second.
    EXPECT_FLOAT_EQ(HOPlayRules::memorisePictureScale(200, 60), 0.5f);
    EXPECT_FLOAT_EQ(HOPlayRules::memorisePictureScale(50, 160), 0.5f);
    EXPECT_FLOAT_EQ(HOPlayRules::memorisePictureScale(80, 80), 1);
    // Shown seconds round up: one frame after the start the count still reads 21, and it reads 1
    // until the time is really over.
    EXPECT_EQ(HOPlayRules::memoriseShownSeconds(HOPlayRules::memoriseSeconds(7) - 1.0 / 60), 21);
    EXPECT_EQ(HOPlayRules::memoriseShownSeconds(0.01), 1);
}

TEST(HOPlayRules, recently_played_scenes_keep_five_distinct_ids) {
    std::vector<int> last{3, 4, 5, 6, 7};
    // A scene already in the list leaves it as it is, without moving to the end. A new one is
    // appended and pushes out the oldest at the front, as 9 does with 3.
    HOPlayRules::rememberScene(last, 5);
    EXPECT_EQ(last, (std::vector<int>{3, 4, 5, 6, 7}));
    HOPlayRules::rememberScene(last, 9);
    EXPECT_EQ(last, (std::vector<int>{4, 5, 6, 7, 9}));
    // All five remembered ids lie among the 15 scenes, so 10 remain to choose from.
    EXPECT_EQ(HOPlayRules::scenesOutside(last, 15).size(), 10u);
}

}  // namespace
}  // namespace game::test
