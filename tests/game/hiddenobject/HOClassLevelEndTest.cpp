/*
 * Ends story, extras and quest levels and checks what the end pays, what it stores in the player
 * data and which result window it opens. A test prepares the player data, calls startPlay for the
 * flags, modes and timer, and then finish, which pays the level's money, fixes the time left and
 * calls levelEnded. gameOver keeps a second call from counting again. The engine and the timer
 * manager belong to the fixture, so a test that plays several levels disposes both between them,
 * the engine first.
 */
#include "game/hiddenobject/HOPlayFixture.h"

#include "game/QuestID.h"
#include "game/hiddenobject/HOLevelEndRules.h"
#include "game/managers/QuestLetterRules.h"
#include "game/managers/QuestManager.h"
#include "game/managers/TimerManager.h"
#include "game/windows/HiddenObjectScreen/WLevelComplete.h"
#include "runtime/assets/AssetStore.h"
#include "runtime/xml/XmlDocument.h"

#include <climits>
#include <optional>

namespace game::test {
namespace {

class HOClassLevelEndTest : public HOPlayFixture {
protected:
    void TearDown() override {
        // Tests that take their levels down themselves have already emptied the pointer, hence the
        // check.
        if (screen.timerManager) screen.timerManager->dispose();
        screen.timerManager.reset();
        HOPlayFixture::TearDown();
    }
    // A play of the flags and modes at story level `level`, its timer of `total` seconds.
    void startPlay(bool story, bool extras, bool quest, int gameMode, int searchMode, int level, double total = 100) {
        // The flags are written after start() and before setOptionsByMode, so the options are set
        // with the flags of this play already in place.
        TGlobalClass::State& g = TGlobalClass::state();
        start(gameMode, searchMode);
        g.arcadeMode = story;
        g.extrasMode = extras;
        g.HOisQuest = quest;
        HOClass::setOptionsByMode(gameMode, searchMode);
        TPlayerData::state().currentLevelArcade = level;
        // The callback is empty, so a timer that runs out ends nothing by itself; a test ends the
        // level through finish().
        screen.timerManager = TimerManager::create(total, nullptr, [] {});
    }
    // The level's money in the counter (shown after 0.5 s) and the time left when it ends.
    void finish(int levelMoney, double timeLeft, bool allListed = true, bool timesUp = false) {
        // The 0.6 s outlast the counter's half second, so the level end finds the money there. The
        // time left is written after this run, so its frames cannot change the figure.
        if (levelMoney > 0) engine->payMoney(levelMoney);
        run(0.6);
        screen.timerManager->timer().timeLeft = timeLeft;
        screen.timerManager->timer().timesUp = timesUp;
        // An empty list stands for everything found. The plays that run out of time pass false and
        // keep their items listed.
        if (allListed) engine->listedItems.clear();
        engine->levelEnded();
    }
};

TEST_F(HOClassLevelEndTest, payouts_and_saved_fields_by_kind_of_play) {
    // The first half of a row describes the play and how it ends, the second half what the player
    // data must hold afterwards.
    struct Case {
        const char* name;
        bool story, extras, quest;
        int gameMode, searchMode, level, money;
        double timeLeft;
        bool allListed, timesUp, relax;
        int coins, levelAfter, exp, energy, extrasLevel;  // extrasLevel: the mode's run after, -1 untouched
    };
    // The level after is one higher in each story row, even when time ran out (6 to 7), and stays
    // at 9 for extras and quests. Modes 46 and 48 pay no time bonus, so 60 stays 60 with half the
    // time left, while mode 47 adds 80 x 50 / 100 = 40. Relax mode drops the bonus too: the 40 of
    // the second row stay 40.
    const Case cases[] = {
        // Story, first level (modifier 5, player level 1): money 40 and a bonus of 40 x 25 / 100;
        // experience modifier x 1 / 2, truncated.
        {"story first level", true, false, false, 41, 30, 1, 40, 25, true, false, false, 40 + 10, 2, 2, 0, -1},
        {"story relax", true, false, false, 41, 30, 4, 40, 25, true, false, true, 40, 5, 2, 0, -1},
        // Time up in a story play: the shown items were still found; no negative bonus.
        {"story wind-down", true, false, false, 41, 30, 6, 500, -0.02, false, true, false, 500, 7, 2, 0, -1},
        {"story express", true, false, false, 46, 30, 9, 60, 50, true, false, false, 60, 10, 3, 0, -1},
        {"story bonus", true, false, false, 48, 30, 9, 60, 50, true, false, false, 60, 10, 3, 0, -1},
        {"story item hunt", true, false, false, 47, 30, 9, 80, 50, true, false, false, 80 + 40, 10, 2, 0, -1},
        // Extras and quests pay no coins; an extras win moves the run on.
        {"extras won", false, true, false, 0, 30, 9, 300, 50, true, false, false, 0, 9, 0, 1, 4},
        {"extras last scene", false, true, false, 0, 30, 9, 300, 50, true, false, false, 0, 9, 0, 1, 0},
        {"extras time up", false, true, false, 0, 30, 9, 300, -0.01, false, true, false, 0, 9, 0, 0, 0},
        {"quest won", false, false, true, 41, 4, 9, 70, 50, true, false, false, 0, 9, 0, 0, -1},
        {"quest lost", false, false, true, 41, 4, 9, 70, -0.01, false, true, false, 0, 9, 0, 0, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from fresh player data. The 1000 coins set below make the payout a
        // difference, not just a total.
        TPlayerData::reset();
        TPlayerData::State& p = TPlayerData::state();
        p.totalCoins = 1000;
        p.relaxMode = c.relax;
        p.currentLevelExtras.assign(TPlayerData::kExtrasModes, 0);
        // The run stands at 3, which tells the outcomes apart: a win makes it 4, the last scene or
        // a loss sets it to 0, and other kinds of play leave 3.
        p.currentLevelExtras[0] = 3;
        p.scoreExtras.assign(TPlayerData::kExtrasModes, 0);
        startPlay(c.story, c.extras, c.quest, c.gameMode, c.searchMode, c.level);
        // Scene index 14 is what makes a won extras level the last of its run; the other rows use
        // 2.
        screen.currentSceneIdx = std::string(c.name) == "extras last scene" ? 14 : 2;
        finish(c.money, c.timeLeft, c.allListed, c.timesUp);
        EXPECT_TRUE(engine->gameOver);
        EXPECT_EQ(p.totalCoins, 1000 + c.coins);
        EXPECT_EQ(p.currentLevelArcade, c.levelAfter);
        EXPECT_EQ(p.accumulatedExp, c.exp);
        EXPECT_EQ(p.accumulatedEnergy, c.energy);
        if (c.extrasLevel >= 0) {
            EXPECT_EQ(p.currentLevelExtras[0], c.extrasLevel);
            EXPECT_EQ(p.scoreExtras[0], c.money);  // the run's score, won or lost
        } else {
            EXPECT_EQ(p.currentLevelExtras[0], 3);
        }
        // Runs once.
        engine->levelEnded();
        // Without the guard of gameOver the second call would pay the coins and raise the level
        // once more.
        EXPECT_EQ(p.totalCoins, 1000 + c.coins);
        EXPECT_EQ(p.currentLevelArcade, c.levelAfter);

        // The engine goes before the timer manager, and the layer is emptied before the next case
        // builds its level on it.
        engine->dispose();
        engine.reset();
        screen.timerManager->dispose();
        screen.timerManager.reset();
        Global::getInstance()._gameS->removeAll(true);
        screen.scoreManager.reset();
    }
}

TEST_F(HOClassLevelEndTest, story_experience_grows_with_the_player_level_and_the_amulet) {
    startPlay(true, false, false, 41, 33, 5);  // word search: modifier 7
    // Half the player level is the factor: 5 / 2 = 2.5, and 7 x 2.5 = 17.5 is cut to 17.
    TPlayerData::state().playerLevel = 5;
    ASSERT_EQ(TGlobalClass::getMoneyModifier(), 7);
    // No money is paid in this play, so the experience comes from the modifier and the player
    // level alone.
    finish(0, 50);
    EXPECT_EQ(TPlayerData::state().accumulatedExp, 17);  // 7 x 2.5, truncated
}

TEST_F(HOClassLevelEndTest, survival_keeps_its_time_left_for_the_next_level_of_the_run) {
    TPlayerData::State& p = TPlayerData::state();
    // The list needs an entry for each extras mode before one of them can be set by index.
    p.currentLevelExtras.assign(TPlayerData::kExtrasModes, 0);
    p.currentLevelExtras[ExtrasID::SURVIVAL_MODE] = 2;
    startPlay(false, true, false, ExtrasID::SURVIVAL_MODE, 30, 9);
    finish(120, 33.5);
    EXPECT_EQ(p.currentLevelExtras[ExtrasID::SURVIVAL_MODE], 3);
    EXPECT_EQ(p.scoreExtras.at(ExtrasID::SURVIVAL_MODE), 120);
    // The seconds are kept with their fraction, not cut to a whole number.
    EXPECT_DOUBLE_EQ(p.survivalTimer, 33.5);
}

TEST_F(HOClassLevelEndTest, plays_count_toward_the_trader_only_from_player_level_five) {
    TPlayerData::State& p = TPlayerData::state();
    // Starts at 3, so the play below level five must leave 3 and the one at level five must make
    // it 4.
    p.playHOCount = 3;
    startPlay(true, false, false, 41, 30, 9);
    finish(10, 50);
    EXPECT_EQ(p.playHOCount, 3);
    // Opens the guard by hand, so that the same level can end a second time with only the player
    // level changed.
    engine->gameOver = false;
    p.playerLevel = 5;
    engine->levelEnded();
    EXPECT_EQ(p.playHOCount, 4);
}

TEST_F(HOClassLevelEndTest, each_kind_of_play_opens_its_result_window_with_the_level_figures) {
    // The third story level won: the throne room follows, the bonus is half the money.
    startPlay(true, false, false, 41, 30, 3);
    // With 50 of 100 seconds left the bonus is 40 x 50 / 100 = 20.
    finish(40, 50);
    EXPECT_EQ(wm->currentActiveWindowDefinitionName(), "windows.HiddenObjectScreen::WLevelComplete");
    const auto& d = windows::HiddenObjectScreen::WLevelComplete::datasSummary;
    EXPECT_TRUE(d.decorOnly);
    EXPECT_EQ(d.timeBonus, 20);
    EXPECT_EQ(d.specialOffer, 40);
    EXPECT_EQ(d.totalItems, engine->tally().listedItems());
    EXPECT_EQ(d.totalCoinsScattered, engine->coinsShown());  // the coins shown, not the number drawn
    EXPECT_GE(d.totalCoinsScattered, 3);
    // The window is closed before the level behind it is taken down, and the cases below each
    // start without one.
    wm->hideAllWindow();
    engine->dispose();
    engine.reset();
    screen.timerManager->dispose();
    screen.timerManager.reset();
    Global::getInstance()._gameS->removeAll(true);
    screen.scoreManager.reset();

    // The kind of play, the time up flag and the scene together choose the window: a won extras
    // level opens another one at scene 14 than at scene 2, and a lost one does not depend on a won
    // level's window at all.
    struct Case {
        bool extras, quest, timesUp;
        int scene;
        std::string_view window;
    };
    const Case cases[] = {
        {true, false, false, 2, "windows.HiddenObjectScreen::WLevelCompleteExtras"},
        {true, false, false, 14, "windows.HiddenObjectScreen::WLevelCompleteExtrasAll"},
        {true, false, true, 2, "windows.HiddenObjectScreen::WExtrasLevelFailed"},
        {false, true, false, 2, "windows.HiddenObjectScreen::WLevelCompleteQuest"},
        {false, true, true, 2, "windows.HiddenObjectScreen::WLevelFailed"},
    };
    for (const Case& c : cases) {
        startPlay(false, c.extras, c.quest, 0, 30, 9);
        screen.currentSceneIdx = c.scene;
        // A lost play gets 0 seconds, the time up flag and a list that still holds items; a won
        // one gets 20 seconds and an empty list.
        finish(10, c.timesUp ? 0 : 20, !c.timesUp, c.timesUp);
        EXPECT_EQ(wm->currentActiveWindowDefinitionName(), c.window);
        wm->hideAllWindow();
        engine->dispose();
        engine.reset();
        screen.timerManager->dispose();
        screen.timerManager.reset();
        Global::getInstance()._gameS->removeAll(true);
        screen.scoreManager.reset();
    }
}

TEST_F(HOClassLevelEndTest, every_fifth_play_draws_another_trader_offer_or_keeps_the_current) {
    // Cup drops in the first scene and Ruby in the second. Only the first is unlocked further
    // down, so a Ruby offer cannot be met.
    TGlobalClass::Content content;
    content.sceneInfo = {{"Gate", "Cup"}, {"Hall", "Ruby"}};  // Ruby drops only in the locked hall
    TGlobalClass::setContent(content);
    auto row = [](const char* item, const char* type) {
        return std::string("<Trade><Char>Mayor</Char><Item>") + item + "</Item><Item_Type>" + type +
               "</Item_Type><Reward>1 Gems</Reward><Reward_Type>Regular</Reward_Type><Text>t</Text></Trade>";
    };
    struct Case {
        std::string table;
        int playsBefore, offerAfter;
    };
    // The draw is random in kind but has one possible result in each row. In the first, play 4 + 1
    // = 5 brings a turn, but Ruby is out and offer 0 stays. In the second, Cup at index 2 is the
    // one candidate besides the current offer. In the third, 5 + 1 = 6 is no fifth play, so 0
    // stays although Cup would qualify.
    const Case cases[] = {
        {row("200 Coins", "Regular") + row("Ruby", "Item Collection"), 4, 0},  // no other row qualifies
        {row("200 Coins", "Regular") + row("Ruby", "Item Collection") + row("Cup", "Item Collection"), 4, 2},
        {row("200 Coins", "Regular") + row("Cup", "Item Collection"), 5, 0},  // the sixth play: no turn
    };
    Global& g = Global::getInstance();
    for (const Case& c : cases) {
        // A new store for each case, so the name Trade refers to this case's table alone.
        g.permanentAssetManager = std::make_unique<rt::AssetStore>();
        auto doc = rt::XmlDocument::parse("<xml>" + c.table + "</xml>");
        ASSERT_TRUE(doc);
        g.permanentAssetManager->addXml("Trade", std::make_shared<const rt::XmlDocument>(std::move(*doc)));
        TPlayerData::State& p = TPlayerData::state();
        p.sceneUnlocked = {true, false};
        // Below player level five the play would not be counted, and no turn would come.
        p.playerLevel = 5;
        p.playHOCount = c.playsBefore;
        // Offer 0 is the current one, the row of 200 Coins in each table.
        p.lastNPCEvent = 0;
        startPlay(true, false, false, 41, 30, 9);
        finish(10, 50);
        EXPECT_EQ(p.playHOCount, c.playsBefore + 1);
        EXPECT_EQ(p.lastNPCEvent, c.offerAfter) << c.table;
        engine->dispose();
        engine.reset();
        screen.timerManager->dispose();
        screen.timerManager.reset();
        g._gameS->removeAll(true);
        screen.scoreManager.reset();
    }
    // The store was put into Global by this test, so the test removes it again.
    g.permanentAssetManager.reset();
}

TEST_F(HOClassLevelEndTest, what_a_play_pays_on_the_way_reaches_its_level_end) {
    // Extras pay by difficulty for every find and no slot money; the run keeps the score.
    struct Case {
        int difficulty, perFind;
    };
    for (const Case& c :
         {Case{ExtrasID::EASY_MODE, 20}, Case{ExtrasID::NORMAL_MODE, 40}, Case{ExtrasID::HARD_MODE, 60}}) {
        // The difficulty is given to all extras modes, so the result does not depend on which
        // entry the mode reads. The run stands at 1 and must reach 2.
        TPlayerData::State& p = TPlayerData::state();
        p.gameDifficultyExtras.assign(TPlayerData::kExtrasModes, c.difficulty);
        p.currentLevelExtras.assign(TPlayerData::kExtrasModes, 1);
        p.scoreExtras.assign(TPlayerData::kExtrasModes, 0);
        startPlay(false, true, false, ExtrasID::CLASSIC_MODE, 30, 9);
        want({"vase", "cup"});
        enter();
        tapItem("vase");
        tapItem("cup");
        // Long enough for the flights to land. If the slots paid as well, the sum would exceed two
        // finds, for example 2 x 60 = 120 on hard.
        run(3);
        EXPECT_EQ(money(), 2 * c.perFind) << c.difficulty;
        // Passes no money, because the finds have already filled the counter and the score must
        // equal just that.
        finish(0, 20);
        EXPECT_EQ(p.scoreExtras[ExtrasID::CLASSIC_MODE], 2 * c.perFind);
        EXPECT_EQ(p.currentLevelExtras[ExtrasID::CLASSIC_MODE], 2);
        wm->hideAllWindow();
        engine->dispose();
        engine.reset();
        screen.timerManager->dispose();
        screen.timerManager.reset();
        Global::getInstance()._gameS->removeAll(true);
        screen.scoreManager.reset();
    }

    // A memory quest: every item goes to the one slot, which pays once when the last has landed,
    // and the level ends by itself after the slot has left.
    startPlay(false, false, true, ExtrasID::MEMORY_MODE, 30, 9);
    enter();
    const HOCustomer& slot = *engine->customers.at(0);
    // The money and the list are copied before the first tap, so the checks use what the slot
    // asked for at the start, whatever the finds do to it.
    const int slotMoney = slot.money;
    const std::vector<std::string> wanted = slot.itemsWanted;
    ASSERT_GT(wanted.size(), 1u);
    for (const std::string& name : wanted) {
        // The number is read before the first tap, since finds may shorten the list that the loop
        // would otherwise be measured against.
        const std::size_t instances = engine->hoItems.at(name).items.size();
        for (std::size_t k = 0; k < instances; ++k) {
            tapItem(name, 0);
            run(2.5);
        }
        // Compares addresses, not names, to recognise the last element; this works because the
        // loop takes references into the same vector. After the last item the slot is due to pay,
        // so 0 is expected only before it.
        if (&name != &wanted.back()) {
            EXPECT_EQ(money(), 0) << name;
        }
    }
    // One second is enough for the payment but not for the end of the level; the four seconds
    // after it cover the slot's leaving.
    run(1);
    EXPECT_EQ(money(), slotMoney);
    EXPECT_FALSE(engine->gameOver);
    run(4);
    EXPECT_TRUE(engine->gameOver);
    EXPECT_EQ(engine->customersServed, 1);
    EXPECT_EQ(wm->currentActiveWindowDefinitionName(), "windows.HiddenObjectScreen::WLevelCompleteQuest");
}

}  // namespace
}  // namespace game::test

namespace game::test {
namespace {

// The prince challenge through the quests: a win counts its task, a loss gives the quest up
// without reward and moves the next challenge on; a third keeps the last search mode.
TEST_F(HOClassLevelEndTest, a_prince_challenge_won_counts_and_lost_is_given_up) {
    auto quests = QuestManager::create();
    Global::getInstance().questManager = quests;
    // The order of the quests gives their index in questState: 0 is Other, 1 is the prince's
    // challenge.
    auto doc = rt::XmlDocument::parse(
        "<xml><Quest><Quest_Name>Other</Quest_Name><Reward>GEM:1</Reward><Task_1_Label>HO_FOUND</Task_1_Label>"
        "<Task_1_Value>99</Task_1_Value></Quest><Quest><Quest_Name>The Prince's Challenge</Quest_Name>"
        "<Reward>GEM:2</Reward><Task_1_Label>CHALLENGE_LEVEL</Task_1_Label><Task_1_Value>1</Task_1_Value></Quest></"
        "xml>");
    ASSERT_TRUE(doc);
    quests->questXML = std::make_shared<const rt::XmlDocument>(std::move(*doc));
    // Checks the quests first, so that the challenge is held when the level begins, and names it
    // on the screen as the quest being played. Hiding the window and running on lets the result be
    // dealt with before the level is disposed.
    auto play = [&](bool win) {
        quests->checkQuestUnlock();
        startPlay(false, false, true, ConstClass::CLASSIC_MODE, ConstClass::PICTURE_MODE, 9);
        screen.questName = "The Prince's Challenge";
        if (win)
            finish(0, 50);
        else
            finish(0, -0.01, false, true);
        run(0.1);
        Global::getInstance().windowManager->hideCurrentActiveWindow();
        run(1);
        engine->dispose();
        engine.reset();
        screen.timerManager->dispose();
        screen.timerManager.reset();
    };
    TPlayerData::State& p = TPlayerData::state();
    play(true);
    EXPECT_EQ(TGlobalClass::countAt(p.questCount, QuestID::CHALLENGE_LEVEL), 1);
    EXPECT_EQ(TGlobalClass::countAt(p.questState, 1), 1);  // judged at the next check
    EXPECT_TRUE(quests->aQuestNotCollected());
    // Remembered so that the loss can be measured against it: the index must move on by exactly
    // one.
    const int idxAfterWin = p.princeChallengeIdx;

    // Puts both quests back to state 1 and the task back to 0, so the loss meets a challenge that
    // is held and not yet fulfilled.
    p.questState = {1, 1};
    p.questCount[QuestID::CHALLENGE_LEVEL] = 0;
    play(false);
    // The lost challenge goes to state 3 while Other keeps 1: giving one quest up leaves its
    // neighbour alone.
    EXPECT_EQ(TGlobalClass::countAt(p.questState, 1), 3);
    EXPECT_EQ(TGlobalClass::countAt(p.questState, 0), 1);
    EXPECT_EQ(p.questCount[QuestID::CHALLENGE_LEVEL], 0);
    EXPECT_EQ(p.princeChallengeIdx, idxAfterWin + 1);
    EXPECT_FALSE(quests->aQuestNotCollected());
    // Played twice to an end: the third challenge keeps the silhouettes.
    EXPECT_EQ(QuestLetterRules::acceptFor(QuestID::CHALLENGE_LEVEL, p.princeChallengeIdx).searchMode,
              ConstClass::SILHOUETTE_MODE);
    // Takes the manager out of Global; the local pointer still holds it until the test ends.
    Global::getInstance().questManager.reset();
}

// The story's timed and accuracy tasks count only while a quest holds them.
TEST_F(HOClassLevelEndTest, timed_and_accuracy_tasks_count_while_a_quest_holds_them) {
    auto quests = QuestManager::create();
    Global::getInstance().questManager = quests;
    auto doc = rt::XmlDocument::parse(
        "<xml><Quest><Quest_Name>Quick</Quest_Name><Reward>GEM:1</Reward><Task_1_Label>HO_TIMED</Task_1_Label>"
        "<Task_1_Value>80</Task_1_Value><Task_2_Label>HO_ACCURACY</Task_2_Label><Task_2_Value>90</Task_2_Value>"
        "</Quest></xml>");
    ASSERT_TRUE(doc);
    TPlayerData::State& p = TPlayerData::state();
    // The counters start at values that differ from what a play would store, INT_MAX for the time
    // and -1 below for the accuracy, so an untouched counter can be recognised.
    p.questCount.assign(QuestID::TOTAL_QUEST_ID, 0);
    p.questCount[QuestID::HO_TIMED] = INT_MAX;
    auto play = [&](double timeLeft) {
        startPlay(true, false, false, ConstClass::CLASSIC_MODE, ConstClass::PICTURE_MODE, 5);
        finish(10, timeLeft);
        run(0.1);
        Global::getInstance().windowManager->hideCurrentActiveWindow();
        run(1);
        engine->dispose();
        engine.reset();
        screen.timerManager->dispose();
        screen.timerManager.reset();
    };
    p.questCount[QuestID::HO_ACCURACY] = -1;
    // questXML is still unset here, so the manager has no quest to give.
    play(30);  // no quest holds them: nothing counts
    EXPECT_EQ(p.questCount[QuestID::HO_TIMED], INT_MAX);
    EXPECT_EQ(p.questCount[QuestID::HO_ACCURACY], -1);
    // The result window's check gives the quest before the level end counts.
    quests->questXML = std::make_shared<const rt::XmlDocument>(std::move(*doc));
    // The half second shows that the time used is cut: 100 - 30.5 = 69.5 gives 69, where rounding
    // would give 70.
    play(30.5);
    EXPECT_EQ(p.questCount[QuestID::HO_TIMED], 69);  // 100 - 30.5, the fraction cut
    // Nothing is tapped in this play, so the expected accuracy is what the rule returns for two
    // zeros.
    EXPECT_EQ(p.questCount[QuestID::HO_ACCURACY], HOLevelEndRules::accuracy(0, 0));
    Global::getInstance().questManager.reset();
}

}  // namespace
}  // namespace game::test
