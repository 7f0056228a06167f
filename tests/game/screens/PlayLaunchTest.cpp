/*
 * Checks what launching a game writes into the shared state before play begins. Hidden-object
 * plays go through HiddenObjectScreen::prepare, which turns an HOPlay record into flags, modes, a
 * scene and a quest name; the puzzle screens each have a launch function that takes a PuzzlePlay.
 * The tests fill the state with values that differ from the expected ones, launch, and compare, so
 * a field that was skipped can be told from one that was written.
 */
#include "game/ConstClass.h"
#include "game/TGlobalClass.h"
#include "game/base/ResetAllState.h"
#include "game/base/Screens.h"
#include "game/screens/HiddenObjectScreen.h"
#include "game/screens/Match3HexScreen.h"
#include "game/screens/Match3Screen.h"
#include "game/screens/PlumberScreen.h"

#include <gtest/gtest.h>

namespace {

using game::HOPlay;
using game::HOPlayRules;
using game::TGlobalClass;

// The launches write to process-wide state, so it is reset before a test and again after it, which
// keeps one test's context out of the next.
class PlayLaunchTest : public testing::Test {
protected:
    void SetUp() override { game::resetAllState(); }
    void TearDown() override { game::resetAllState(); }
    game::HiddenObjectScreen& ho() { return game::Screens::getInstance().get<game::HiddenObjectScreen>(); }
};

// Each opener's play record against the context it leaves: the kind flags, the modes, the
// scene, the pack and the quest name; what a record leaves empty stays as it was.
TEST_F(PlayLaunchTest, a_hidden_object_launch_writes_the_whole_context) {
    // A mode code is turned into two numbers: CW gives game mode 41 with search mode 33, and CP
    // gives 41 with 30. The next record has no code and carries its numbers directly.
    HOPlay quest = HOPlay::quest("Royal Pie");
    quest.modeCode = "CW";
    quest.scene = 5;
    HOPlay numbered = HOPlay::quest("");
    numbered.gameMode = 46;
    numbered.searchMode = 31;
    HOPlay test = HOPlay::story("Cl", 1);
    // Kind Other belongs to none of story, extras or quest, so all three flags must come out
    // false.
    test.kind = HOPlayRules::Kind::Other;
    test.pack = "A";
    struct Case {
        const char* what;
        HOPlay play;
        bool arcade, extras, quest;
        int gameMode, searchMode, scene;
        const char* questName;
    } cases[] = {
        {"the map's Play", HOPlay::story({}, 3), true, false, false, 7, 8, 3, ""},
        {"a story by code", HOPlay::story("CP", 2), true, false, false, 41, 30, 2, ""},
        {"the extras menu", HOPlay::extras(), false, true, false, 7, 8, 9, ""},
        {"extras by numbers", HOPlay::extras(5, 33), false, true, false, 5, 33, 9, ""},
        {"a quest by code", quest, false, false, true, 41, 33, 5, "Royal Pie"},
        {"a quest by numbers", numbered, false, false, true, 46, 31, 9, ""},
        {"the test play", test, false, false, false, 11, 30, 1, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto& g = TGlobalClass::state();
        // Each flag starts as the opposite of what is expected, so prepare has to write all three,
        // including the ones that end up false.
        g.arcadeMode = !c.arcade;
        g.extrasMode = !c.extras;
        g.HOisQuest = !c.quest;
        // 7, 8 and 9 are the values that show through when a record names no mode or scene. The
        // map's Play has a scene but no code, so it ends with 7, 8 and scene 3.
        g.HOGameMode = 7;
        g.HOSearchMode = 8;
        ho().currentSceneIdx = 9;
        // The quest name is the exception to keeping old values: a play without one must clear it
        // to an empty string in both places, or the last quest's name would remain.
        ho().questName = "stale";
        g.questName = "stale";
        game::HiddenObjectScreen::prepare(c.play);
        EXPECT_EQ(g.arcadeMode, c.arcade);
        EXPECT_EQ(g.extrasMode, c.extras);
        EXPECT_EQ(g.HOisQuest, c.quest);
        EXPECT_EQ(g.HOGameMode, c.gameMode);
        EXPECT_EQ(g.HOSearchMode, c.searchMode);
        EXPECT_EQ(ho().currentSceneIdx, c.scene);
        EXPECT_EQ(ho().questName, c.questName);
        EXPECT_EQ(g.questName, c.questName);  // what the level rules read
        // playKind takes no argument, so the kind has to be recoverable from the state that
        // prepare left behind.
        EXPECT_EQ(game::HiddenObjectScreen::playKind(), c.play.kind);
    }
}

// All three launch functions share one signature, so a row can hold a pointer to the one it tests.
// Honey and fireworks turn arcadeMode off for a quest, while the match-3 quest leaves it on.
TEST_F(PlayLaunchTest, puzzle_launches_write_their_mode_and_leave_the_story_for_quests) {
    using From = game::PuzzlePlay::From;
    auto& g = TGlobalClass::state();
    struct Case {
        const char* what;
        void (*launch)(const game::PuzzlePlay&);
        game::PuzzlePlay play;
        int m3Mode;
        bool arcadeAfter;
    } cases[] = {
        {"match-3 clean aisle",
         &game::Match3Screen::launch,
         {From::ThroneRoom, game::ConstClass::CLEAR_MODE},
         game::ConstClass::CLEAR_MODE,
         true},
        {"match-3 drop from the story",
         &game::Match3Screen::launch,
         {From::Story, game::ConstClass::DROP_MODE},
         game::ConstClass::DROP_MODE,
         true},
        {"match-3 quest",
         &game::Match3Screen::launch,
         {From::Quest, game::ConstClass::MATERIAL_MODE},
         game::ConstClass::MATERIAL_MODE,
         true},
        {"honey", &game::Match3HexScreen::launch, {From::ThroneRoom, 0}, 0, true},
        {"honey quest", &game::Match3HexScreen::launch, {From::Quest, 0}, 0, false},
        {"fireworks", &game::PlumberScreen::launch, {From::ThroneRoom, 0}, 0, true},
        {"fireworks quest", &game::PlumberScreen::launch, {From::Quest, 0}, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Set again for each row, because a quest row may have switched it off.
        g.arcadeMode = true;
        g.M3GameMode = 0;
        c.launch(c.play);
        // The mode is compared for match-3 rows alone; the other two screens are launched with
        // mode 0 as a filler.
        if (c.launch == &game::Match3Screen::launch) {
            EXPECT_EQ(g.M3GameMode, c.m3Mode);
        }
        EXPECT_EQ(g.arcadeMode, c.arcadeAfter);
    }
}

}  // namespace
