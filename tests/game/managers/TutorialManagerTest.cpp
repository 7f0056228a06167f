/*
 * Checks the tutorial dialogues from the step shown to the clicks it lets through. Tests load
 * generated dialogue XML, jump to a step with at(), then tap the box's buttons or report a game
 * action through triggerTutorial(). Either way can advance the step, hide the box or end the
 * dialogue. The current dialogue and step, the box's visibility and the request to show above the
 * windows are separate pieces of state, so a hidden box can still gate clicks. Box animations and
 * delayed moves need run() before their results can be read.
 */
#include "game/GameUiFixture.h"

#include "game/ButtonID.h"
#include "game/LanguageClass.h"
#include "game/TPlayerData.h"
#include "game/TutorialID.h"
#include "game/base/Screens.h"
#include "game/base/cQuad.h"
#include "game/base/cTextField.h"
#include "game/managers/QuestManager.h"
#include "game/managers/TutorialManager.h"
#include "runtime/xml/XmlDocument.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {

using game::TPlayerData;
using game::TutorialID;
using game::TutorialManager;

// The parts of a step that tests vary; the defaults give a plain Next step with no arrow that does
// not wait for an action.
struct FixtureStep {
    const char* button = "Next";
    const char* arrow = "";
    bool blockNext = false;
};

// Twenty dialogues of eleven button steps each; `special` replaces single steps.
std::string dialogueFile(const std::vector<std::tuple<int, int, FixtureStep>>& special = {}) {
    // The comment node makes the reader cope with a child of the root that is no dialogue.
    std::string xml = "<xml>\n<!-- a note -->\n";
    for (int d = 0; d < TutorialID::TUTORIAL_COUNT; ++d) {
        xml += "<Tutorial id=\"" + std::to_string(d) + "\">";
        for (int s = 0; s < 11; ++s) {
            FixtureStep step;
            // A later entry for the same dialogue and step wins over an earlier one; steps not
            // listed keep the defaults.
            for (const auto& [sd, ss, st] : special)
                if (sd == d && ss == s) step = st;
            // The No element counts from 1, but the text carries the step index from 0 that at()
            // and dialogueCounter use, so a test can tell from the text which step is shown.
            xml += "<No>" + std::to_string(s + 1) + "</No><Char>Willy</Char><Text" +
                   std::string(step.blockNext ? " blockNext=\"true\"" : "") + ">Dialogue " + std::to_string(d) +
                   " step " + std::to_string(s) + "</Text><Arrow>" + step.arrow + "</Arrow><Button>" + step.button +
                   "</Button>";
        }
        xml += "</Tutorial>\n";
    }
    return xml + "</xml>\n";
}

class TutorialManagerTest : public gametest::GameUiFixture {
protected:
    void SetUp() override {
        GameUiFixture::SetUp();
        auto& g = game::Global::getInstance();
        quests = game::QuestManager::create();
        g.questManager = quests;
        tut = g.tutorialManager;
        // The root's layers as the game has them: tutorial, windows, quest letters.
        root->addChildAt(tut, root->getChildIndex(wm.get()));
        // Added last, so the letters lie over the windows. The layer checks compare the tutorial's
        // index with the windows' and the letters', so this order matters to them.
        root->addChild(quests);
        auto atlas = gametest::testWindowAtlas();
        atlas->addRegion("textbox", {0, 100, 540, 200});
        atlas->addRegion("arrow", {0, 320, 64, 54});
        atlas->addRegion("char_name_bg", {100, 320, 200, 60});
        atlas->addRegion("char_name", {300, 320, 200, 60});
        tut->atlas = atlas;
        tut->init();
        load(dialogueFile());
        // One flag for each dialogue, all unseen; otherwise checkTut() would refuse to start a
        // dialogue without force.
        TPlayerData::state().tutorialShowed.assign(20, false);
        setGatesOpen(true);
    }
    void TearDown() override {
        // The scene ID outlives the fixture and would carry over into the next test.
        game::Screens::currentSceneID = game::ScreenId::LOADINGSCREEN_ID;
        GameUiFixture::TearDown();
    }
    void load(const std::string& xml) {
        // A failed parse ends only this helper; the calling test goes on with the dialogues loaded
        // before.
        auto doc = rt::XmlDocument::parse(xml);
        ASSERT_TRUE(doc);
        tut->dialogueXML = std::make_shared<const rt::XmlDocument>(std::move(*doc));
    }
    // Goes straight to a step, past the story level and shown-once conditions of checkTut().
    void at(int dialogue, int step) { tut->showTutorial(dialogue, step); }
    // Taps the button once the box has popped in.
    void tapButton(const game::cButton& b) {
        run(0.25);
        tapNow(b);
    }
    // Taps without waiting, for a tap that has to land while the box is still animating.
    void tapNow(const game::cButton& b) {
        const rt::Point c = centreOf(b);
        tap(c.x, c.y);
    }
    int layerIndex() const { return root->getChildIndex(tut.get()); }

    std::shared_ptr<TutorialManager> tut;
    std::shared_ptr<game::QuestManager> quests;
};

TEST_F(TutorialManagerTest, the_gate_admits_only_the_ids_of_restricting_steps) {
    struct Case {
        int dialogue, step;
        std::string id;
        bool admitted;
    };
    // The rows for one step show both sides of its gate: OPENING step 2 lets dot0 through and
    // refuses dot1 and backBtn. The same id can change sides with the step, as accept does between
    // MAP_1 steps 2 and 3.
    const Case cases[] = {
        {TutorialID::OPENING, 1, "dot3", true},  // a step without a row admits everything
        {TutorialID::OPENING, 2, "dot0", true},
        {TutorialID::OPENING, 2, "dot1", false},
        {TutorialID::OPENING, 2, "backBtn", false},
        {TutorialID::OPENING, 3, game::ButtonID::PLAY_BUTTON, true},
        {TutorialID::OPENING, 3, "Close", false},
        {TutorialID::LEVEL_1, 1, "cup", true},
        {TutorialID::LEVEL_1, 2, "Hint", true},
        {TutorialID::LEVEL_1, 2, game::ButtonID::RESUME_BUTTON, true},
        {TutorialID::LEVEL_1, 2, "cup", false},
        {TutorialID::LEVEL_1, 2, "background", false},
        {TutorialID::MAP_1, 2, "0", true},
        {TutorialID::MAP_1, 2, "accept", false},
        {TutorialID::MAP_1, 3, "accept", true},
        {TutorialID::MAP_2, 2, "collect reward", true},
        {TutorialID::MAP_3, 3, game::ButtonID::USE_BUTTON, true},
        {TutorialID::FIRST_BLUEPRINT, 4, game::ButtonID::NOT_ENOUGH_BUTTON, true},
        {TutorialID::FIRST_BLUEPRINT, 4, game::ButtonID::CLOSE_BUTTON, false},
        {TutorialID::PLUMBER_GAME, 5, "2_4", true},
        {TutorialID::PLUMBER_GAME, 5, "2_3", false},
        {TutorialID::PLUMBER_GAME, 6, game::ButtonID::DECOR_BUTTON, true},
        {TutorialID::ITEM_COLLECTION, 3, "claim2", true},
        {TutorialID::ITEM_COLLECTION, 3, "closeBtn", false},
    };
    for (const Case& c : cases) {
        at(c.dialogue, c.step);
        EXPECT_EQ(tut->canClickThisButton(c.id), c.admitted) << c.dialogue << " step " << c.step << " id " << c.id;
    }
    // Hidden, the step still gates; with no dialogue everything passes.
    at(TutorialID::OPENING, 2);
    tut->hideTutorial(false);
    EXPECT_FALSE(tut->canClickThisButton("dot1"));
    // Unlike a hide, a screen change drops the dialogue itself, and the gate goes with it.
    tut->screenChanged();
    EXPECT_TRUE(tut->canClickThisButton("dot1"));
}

TEST_F(TutorialManagerTest, reported_actions_move_the_dialogue_as_the_table_says) {
    struct Case {
        int dialogue, step;
        std::string action;
        int dialogueAfter, stepAfter;
        bool shownAfter, aboveRequest;
    };
    // An action may advance the step, hide the box and keep the step, end the dialogue or change
    // nothing, depending on the step it meets. For example, made_match leaves MATCH3_CLEAN at step
    // 2 but moves it from 3 to 4. Ending by tap_build_button sets the dialogue to -1 yet leaves
    // the counter at 4.
    const Case cases[] = {
        {TutorialID::OPENING, 2, "click_dot", TutorialID::OPENING, 3, true, false},
        {TutorialID::OPENING, 3, "play_game", TutorialID::OPENING, 3, false, true},
        {TutorialID::OPENING, 2, "play_game", TutorialID::OPENING, 2, true, true},  // the "any" row alone
        {TutorialID::LEVEL_1, 1, "correct_click", TutorialID::LEVEL_1, 2, true, false},
        {TutorialID::LEVEL_1, 2, "correct_click", TutorialID::LEVEL_1, 2, true, false},
        {TutorialID::LEVEL_1, 2, "used_hint1", TutorialID::LEVEL_1, 3, true, false},
        {TutorialID::MAP_1, 2, "click_quest", TutorialID::MAP_1, 2, false, false},
        {TutorialID::MAP_1, 3, "close_quest", TutorialID::MAP_1, 4, true, false},
        {TutorialID::MAP_1, 5, "clicked_ok", TutorialID::MAP_1, 5, true, true},
        {TutorialID::MAP_2, 2, "collect_reward", TutorialID::MAP_2, 2, false, false},
        {TutorialID::MAP_2, 2, "reward_collected", TutorialID::MAP_2, 3, true, false},
        {TutorialID::FIRST_BLUEPRINT, 4, "tap_build_button", -1, 4, false, true},
        {TutorialID::FIRST_BLUEPRINT, 5, "tap_close_button", TutorialID::FIRST_BLUEPRINT, 6, true, false},
        {TutorialID::MATCH3_CLEAN, 2, "made_match", TutorialID::MATCH3_CLEAN, 2, true, false},
        {TutorialID::MATCH3_CLEAN, 3, "made_match", TutorialID::MATCH3_CLEAN, 4, true, false},
        {TutorialID::PLUMBER_GAME, 6, "tap_rope", TutorialID::PLUMBER_GAME, 6, false, false},
        {TutorialID::PLUMBER_GAME, 6, "rocket_launched", TutorialID::PLUMBER_GAME, 7, true, false},
        {TutorialID::HO_ANAGRAM, 0, "customer_in", TutorialID::HO_ANAGRAM, 0, true, false},
    };
    for (const Case& c : cases) {
        // Showing a step does not clear this request, so one left by the case before would spoil
        // the next result.
        tut->nextDialogueIsAboveWindow = false;
        at(c.dialogue, c.step);
        tut->triggerTutorial(c.action);
        // Long enough for an animated hide to finish; until then boxShowing() still reports true.
        run(0.3);
        const std::string where = std::to_string(c.dialogue) + " step " + std::to_string(c.step) + " " + c.action;
        EXPECT_EQ(tut->currentDialogueID, c.dialogueAfter) << where;
        EXPECT_EQ(tut->dialogueCounter, c.stepAfter) << where;
        EXPECT_EQ(tut->boxShowing(), c.shownAfter) << where;
        EXPECT_EQ(tut->nextDialogueIsAboveWindow, c.aboveRequest) << where;
    }
}

TEST_F(TutorialManagerTest, the_screens_hooks_are_called_and_box_moves_land_on_the_step_that_shows) {
    int timers = 0, customers = 0;
    tut->hooks.startLevelTimer = [&] { ++timers; };
    tut->hooks.tweenInCustomers = [&] { ++customers; };

    at(TutorialID::LEVEL_2, 4);
    // This button does two things: it starts the level timer through the hook and advances to step
    // 5.
    tapButton(*tut->button);
    EXPECT_EQ(timers, 1);
    EXPECT_EQ(tut->dialogueCounter, 5);

    at(TutorialID::HO_ANAGRAM, 0);
    tapButton(*tut->button);
    EXPECT_EQ(customers, 0);
    // The customers come in after a delay, so the hook has not run right after the tap but has
    // within the next 0.35 s.
    run(0.35);
    EXPECT_EQ(customers, 1);

    // The story's end reopens the letter and shows the next step above the windows at
    // (330, 445): it pops in at (550, 300), and the move lands 0.01 s later.
    at(TutorialID::MAP_1, 2);
    tut->triggerTutorial("event_end");
    EXPECT_EQ(tut->dialogueCounter, 3);
    // One above the letters, which themselves lie above the windows.
    EXPECT_EQ(layerIndex(), root->getChildIndex(quests.get()) + 1);
    EXPECT_FLOAT_EQ(tut->container->x(), 550);
    run(0.05);
    EXPECT_FLOAT_EQ(tut->container->x(), 330);
    EXPECT_FLOAT_EQ(tut->container->y(), 445);

    // A move relative to the box is taken where the box stands when it runs.
    at(TutorialID::MAP_3, 1);
    tapButton(*tut->button);
    run(0.05);
    // From the pop-in place (550, 300) this is a shift by (-100, -150).
    EXPECT_FLOAT_EQ(tut->container->x(), 450);
    EXPECT_FLOAT_EQ(tut->container->y(), 150);
    // The move runs during the pop-in and must not cut it off: the box still reaches full size.
    run(0.3);
    EXPECT_FLOAT_EQ(tut->container->scaleX(), 1);
}

TEST_F(TutorialManagerTest, an_above_windows_request_waits_for_the_next_advance_even_of_a_later_dialogue) {
    // MAP_1 is asked for below with story level 2, and checkTut() refuses to start it at another
    // level.
    TPlayerData::state().currentLevelArcade = 2;
    at(TutorialID::OPENING, 3);
    // One below the windows is the usual place of the tutorial layer.
    EXPECT_EQ(layerIndex(), root->getChildIndex(wm.get()) - 1);
    tut->triggerTutorial("play_game");
    run(0.3);
    EXPECT_FALSE(tut->boxShowing());
    EXPECT_TRUE(tut->nextDialogueIsAboveWindow);

    // The screen change ends the OPENING dialogue but leaves the request standing.
    tut->screenChanged();
    ASSERT_TRUE(tut->checkTut(TutorialID::MAP_1, 2));
    // The start itself shows below the windows; the first advance takes the request.
    EXPECT_EQ(layerIndex(), root->getChildIndex(wm.get()) - 1);
    EXPECT_TRUE(tut->nextDialogueIsAboveWindow);
    tapButton(*tut->button);
    EXPECT_EQ(tut->dialogueCounter, 1);
    EXPECT_EQ(layerIndex(), root->getChildIndex(quests.get()) + 1);
    EXPECT_FALSE(tut->nextDialogueIsAboveWindow);
    run(0.3);
    // The request was used up by the first advance, so the second one puts the box back below the
    // windows.
    tapButton(*tut->button);
    EXPECT_EQ(layerIndex(), root->getChildIndex(wm.get()) - 1);
}

TEST_F(TutorialManagerTest, check_tut_starts_once_at_its_story_level_unless_forced) {
    auto& p = TPlayerData::state();
    // Level 1 does not match the 2 asked for. A refused start must leave no trace: no current
    // dialogue, and the shown flag still false, so that it can start later.
    p.currentLevelArcade = 1;
    EXPECT_FALSE(tut->checkTut(TutorialID::MAP_1, 2));
    EXPECT_EQ(tut->currentDialogueID, -1);
    EXPECT_FALSE(p.tutorialShowed[TutorialID::MAP_1]);

    EXPECT_TRUE(tut->checkTut(TutorialID::LEVEL_1, 1, true));
    EXPECT_TRUE(p.tutorialShowed[TutorialID::LEVEL_1]);
    EXPECT_TRUE(tut->boxShowing());
    // Both the dialogue and the step go back to -1, and the box is gone at once, with no shrink to
    // wait for.
    tut->screenChanged();
    EXPECT_EQ(tut->currentDialogueID, -1);
    EXPECT_EQ(tut->dialogueCounter, -1);
    EXPECT_FALSE(tut->boxShowing());
    // The level matches here, so it is the shown flag that refuses; the forced call after it
    // passes over that flag.
    EXPECT_FALSE(tut->checkTut(TutorialID::LEVEL_1, 1));
    EXPECT_TRUE(tut->checkTut(TutorialID::LEVEL_1, 1, true));
}

TEST_F(TutorialManagerTest, a_block_next_step_hides_on_its_button_and_waits_for_the_action) {
    load(dialogueFile({{TutorialID::LEVEL_COMPLETE_3, 3, {"OK", "", true}}}));
    at(TutorialID::LEVEL_COMPLETE_3, 3);
    // While the box is up the touch blocker is too; both must go with the button, or the player
    // could not perform the action the step waits for.
    EXPECT_TRUE(tut->waitingForPlayer());
    EXPECT_TRUE(tut->touchBlocker->visible());
    tapButton(*tut->button);
    run(0.3);
    EXPECT_FALSE(tut->boxShowing());
    EXPECT_FALSE(tut->touchBlocker->visible());
    // The button only hid the box. The step is still current, and its gate goes on refusing ids
    // such as Map until the action arrives.
    EXPECT_EQ(tut->dialogueCounter, 3);
    EXPECT_FALSE(tut->canClickThisButton("Map"));
    // The awaited action, not the button, moves the dialogue to step 4 and brings the box back.
    tut->triggerTutorial("tween_complete");
    EXPECT_EQ(tut->dialogueCounter, 4);
    EXPECT_TRUE(tut->boxShowing());
}

TEST_F(TutorialManagerTest, the_last_step_ends_the_dialogue_with_an_animated_hide) {
    load(dialogueFile());
    // Steps count from 0, so 10 is the last of the eleven.
    at(TutorialID::LEVEL_1, 10);
    tapButton(*tut->button);
    // The dialogue ends at once while the box stays visible until its shrink is over, so the two
    // must not be taken for the same state.
    EXPECT_EQ(tut->currentDialogueID, -1);
    EXPECT_TRUE(tut->boxShowing());  // shrinking
    run(0.3);
    EXPECT_FALSE(tut->boxShowing());
    EXPECT_FALSE(tut->touchBlocker->visible());
}

TEST_F(TutorialManagerTest, yes_and_pass_pays_two_hundred_coins_once_and_pass_pays_nothing) {
    load(dialogueFile({{TutorialID::DECOR_4, 0, {"YES&PASS"}}}));
    auto& p = TPlayerData::state();
    p.totalCoins = 50;
    at(TutorialID::DECOR_4, 0);
    // A step with two choices uses the left and right buttons in place of the single one.
    EXPECT_FALSE(tut->button->visible());
    EXPECT_EQ(tut->buttonRight->text(), game::LanguageClass::Loc("Yes") + " (+$200)");
    tapButton(*tut->buttonLeft);
    run(0.3);
    EXPECT_FALSE(tut->boxShowing());
    EXPECT_EQ(p.totalCoins, 50);

    at(TutorialID::DECOR_4, 0);
    // The first tap pays nothing: it only turns the label into the claim. The second tap pays, 50
    // + 200 = 250.
    tapButton(*tut->buttonRight);
    EXPECT_EQ(tut->buttonRight->text(), game::LanguageClass::Loc("Claim Reward"));
    EXPECT_EQ(p.totalCoins, 50);
    run(0.1);
    tapButton(*tut->buttonRight);
    EXPECT_EQ(p.totalCoins, 250);
    // A tap while the box shrinks pays nothing more.
    tapNow(*tut->buttonRight);
    run(0.3);
    EXPECT_EQ(p.totalCoins, 250);
    EXPECT_FALSE(tut->boxShowing());
    // Claiming hides the box without ending or advancing the dialogue.
    EXPECT_EQ(tut->currentDialogueID, TutorialID::DECOR_4);
    EXPECT_EQ(tut->dialogueCounter, 0);
}

TEST_F(TutorialManagerTest, ok_and_skip_is_one_ok_at_story_level_four_and_skip_hides_off_the_match_3_screen) {
    load(dialogueFile({{TutorialID::MATCH3_MATERIAL, 0, {"OK&SKIP"}}}));
    // At level 4 the step offers no choice: the two buttons give way to a single OK that advances
    // as usual.
    TPlayerData::state().currentLevelArcade = 4;
    at(TutorialID::MATCH3_MATERIAL, 0);
    EXPECT_TRUE(tut->button->visible());
    EXPECT_FALSE(tut->buttonLeft->visible());
    EXPECT_EQ(tut->button->text(), game::LanguageClass::Loc("OK"));
    tapButton(*tut->button);
    EXPECT_EQ(tut->dialogueCounter, 1);

    TPlayerData::state().currentLevelArcade = 5;
    at(TutorialID::MATCH3_MATERIAL, 0);
    EXPECT_TRUE(tut->buttonLeft->visible());
    EXPECT_TRUE(tut->buttonRight->visible());
    EXPECT_EQ(tut->buttonLeft->text(), game::LanguageClass::Loc("Skip"));
    run(0.3);
    tapButton(*tut->buttonLeft);
    run(0.3);
    EXPECT_FALSE(tut->boxShowing());
    // Skip hides the box but leaves the step where it was.
    EXPECT_EQ(tut->dialogueCounter, 0);
}

TEST_F(TutorialManagerTest, a_hide_followed_within_its_shrink_by_a_step_ends_with_the_step_shown) {
    at(TutorialID::MAP_1, 0);
    run(0.3);
    tut->hideTutorial();
    // The shrink is still under way here, so its end would hide the new step if showing a step did
    // not call it off.
    run(0.1);
    at(TutorialID::MAP_1, 1);
    // Well past the time the old shrink would have ended, so a late hide would show up in the
    // checks.
    run(0.5);
    EXPECT_TRUE(tut->boxShowing());
    EXPECT_TRUE(tut->waitingForPlayer());
    EXPECT_FLOAT_EQ(tut->container->scaleX(), 1);
    // MAP_1 is dialogue 2 in the generated file.
    EXPECT_EQ(tut->text->text(), "Dialogue 2 step 1");
}

TEST_F(TutorialManagerTest, arrow_targets_turn_the_arrow_move_the_box_or_hide_when_missing) {
    // found tells whether a point comes back; the rotation and the box position are checked even
    // when none does.
    struct Case {
        std::string key;
        bool found;
        float x, y, rotation, boxX, boxY;
    };
    constexpr float L = TutorialManager::ROTATION_LEFT, R = TutorialManager::ROTATION_RIGHT,
                    U = TutorialManager::ROTATION_UP;
    // The hook answers for two keys only. Other keys that still give a point, such as Dot_1, do
    // not get it from here.
    tut->hooks.arrowTarget = [](std::string_view key) -> std::optional<rt::Point> {
        if (key == "\"barrel\" item") return rt::Point{200, 350};
        if (key == "Make a match") return rt::Point{420, 250};
        return std::nullopt;
    };
    // A key may also shift the box, as Blueprint icon lifts it from 300 to 240. A missing target
    // gives no point but still turns the arrow. The two M3 Clean names differ by one blank: with a
    // single blank it matches no key and yields (0, 0), with two it is known but has no target.
    // The single-blank row follows one that turned the arrow right, so its left rotation shows
    // that the arrow is set afresh.
    const Case cases[] = {
        {"Dot_1", true, 525, 400, L, 550, 300},
        {"Quest btn", true, 885, 130, R, 550, 300},
        {"Energy Bar", true, 512, 65, U, 550, 300},
        {"Decor Button", true, 525, 530, L, 550, 300},
        {"Accept Button", true, 685, 530, L, 550, 300},
        {"Blueprint icon", true, 720, 500, L, 550, 240},
        {"\"barrel\" item", true, 200, 350, L, 550, 380},
        {"Make a match", true, 420, 250, R, 350, 450},
        {"Honey Tiles", true, 490, 110, R, 350, 450},
        {"M3 Clean btn", true, 0, 0, L, 550, 300},  // one blank: no key
        {"Quillfen logo", false, 0, 0, R, 550, 300},
        {"Dropped item", false, 0, 0, L, 550, 300},
        {"Item Collection btn", false, 0, 0, TutorialManager::ROTATION_DOWN, 550, 300},
        {"M3 Clean  btn", false, 0, 0, R, 550, 300},
    };
    for (const Case& c : cases) {
        // Earlier keys may have moved the box, and some shifts start from where it stands, so each
        // case begins at the same place.
        tut->container->setPosition(550, 300);
        const std::optional<rt::Point> p = tut->processArrowPosition(c.key);
        ASSERT_EQ(p.has_value(), c.found) << c.key;
        if (p) {
            EXPECT_FLOAT_EQ(p->x, c.x) << c.key;
            EXPECT_FLOAT_EQ(p->y, c.y) << c.key;
        }
        EXPECT_FLOAT_EQ(tut->arrow->rotation(), c.rotation) << c.key;
        EXPECT_FLOAT_EQ(tut->container->x(), c.boxX) << c.key;
        EXPECT_FLOAT_EQ(tut->container->y(), c.boxY) << c.key;
    }
    // A step whose target is missing shows no arrow.
    load(dialogueFile({{TutorialID::ITEM_COLLECTION, 0, {"OK", "Item Collection btn"}},
                       {TutorialID::ITEM_COLLECTION, 1, {"OK", "Stars"}}}));
    at(TutorialID::ITEM_COLLECTION, 0);
    EXPECT_FALSE(tut->arrow->visible());
    // Hiding the arrow does not stick: the next step with a known target shows it again.
    at(TutorialID::ITEM_COLLECTION, 1);
    EXPECT_TRUE(tut->arrow->visible());
    EXPECT_FLOAT_EQ(tut->arrow->x(), 730);
}

TEST_F(TutorialManagerTest, the_players_name_goes_in_as_plain_text_and_an_unreadable_step_hides_the_box) {
    // In memory the name holds a backslash and an n, not a line break. It must come out unchanged,
    // while the same two characters in the dialogue's own text become a line break.
    TPlayerData::state().playerName = "Ann\\n_QUOTE_";
    load(
        "<xml><Tutorial><No>1</No><Char>Willy</Char><Text>Hello (player)! (player)\\nBye</Text><Arrow/>"
        "<Button>Next</Button></Tutorial></xml>");
    // Only the first (player) is replaced; the second stays as written. The Tutorial element has
    // no id here and still serves as dialogue 0.
    at(0, 0);
    EXPECT_EQ(tut->text->text(), "Hello Ann\\n_QUOTE_! (player)\nBye");
    // The dialogue has a single step, so step 3 cannot be read: the box hides, but the dialogue
    // stays current.
    at(0, 3);
    EXPECT_FALSE(tut->boxShowing());
    EXPECT_EQ(tut->currentDialogueID, 0);
}

}  // namespace
