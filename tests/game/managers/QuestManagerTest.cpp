/*
 * Follows quests from unlocking through counting and judging to the collected reward, with the
 * letter as the place where the player acts on them. The tests build small quest tables as XML,
 * report progress or write the counters directly, and press the letter's buttons by id. Quest
 * state, counters and currency live in the shared player state, while the visible result is read
 * from the manager's JSON snapshot. The current scene matters throughout, because a report is
 * judged on the map but merely counted elsewhere.
 */
#include "game/managers/QuestManager.h"

#include "game/ConstClass.h"
#include "game/ExtrasID.h"
#include "game/LanguageClass.h"
#include "game/QuestID.h"
#include "game/TGlobalClass.h"
#include "game/TPlayerData.h"
#include "game/base/Screens.h"
#include "game/managers/WindowClass.h"
#include "game/windows/AllScreen/WNotEnoughGems.h"
#include "runtime/core/Log.h"
#include "runtime/xml/XmlDocument.h"

#include "game/GameUiFixture.h"

#include <climits>

namespace game::test {
namespace {

// A quest row of the table: name, prerequisite, level, reward and up to three (label, value).
std::string row(const std::string& name, const std::string& req, const std::string& level, const std::string& reward,
                std::vector<std::pair<std::string, std::string>> tasks) {
    // The texts are pasted in without escaping, so the arguments must not contain characters that
    // have a meaning in XML.
    std::string x = "<Quest><Quest_Name>" + name + "</Quest_Name><Char>Edward</Char><Req_Quest>" + req +
                    "</Req_Quest><Req_Level>" + level +
                    "</Req_Level><Additional_Text>Go</Additional_Text>"
                    "<Quest_Complete_Text>Done</Quest_Complete_Text><Reward>" +
                    reward + "</Reward>";
    for (std::size_t k = 0; k < tasks.size(); ++k) {
        // Task tags are numbered from 1: the first pair becomes Task_1 with its Task_1_Label and
        // Task_1_Value.
        const std::string n = "Task_" + std::to_string(k + 1);
        x += "<" + n + ">Task " + std::to_string(k + 1) + "</" + n + "><" + n + "_Label>" + tasks[k].first + "</" + n +
             "_Label><" + n + "_Value>" + tasks[k].second + "</" + n + "_Value>";
    }
    return x + "</Quest>";
}

class QuestManagerTest : public gametest::GameUiFixture {
protected:
    void SetUp() override {
        GameUiFixture::SetUp();
        m_sink = rt::Log::setSink([](rt::LogLevel, std::string_view) {});
        TPlayerData::reset();
        quests = QuestManager::create();
        root->addChild(quests);
        // The manager is also published globally, as other game code reaches it there; TearDown
        // clears this reference after kill().
        Global::getInstance().questManager = quests;
        TPlayerData::state().currentLevelArcade = 2;
    }
    void TearDown() override {
        quests->kill();
        Global::getInstance().questManager.reset();
        // The scene is static and would otherwise carry over from a test that ended on the map.
        Screens::currentSceneID = ScreenId::LOADINGSCREEN_ID;
        TPlayerData::reset();
        rt::Log::setSink(m_sink);
        GameUiFixture::TearDown();
    }
    // Replaces the quest table and nothing else: active quests and their states stay as they are
    // until the manager looks at the table again.
    void load(const std::string& rows) {
        auto doc = rt::XmlDocument::parse("<xml>" + rows + "</xml>");
        ASSERT_TRUE(doc);
        quests->questXML = std::make_shared<const rt::XmlDocument>(std::move(*doc));
    }
    // The state of the quest at a table position, counted from 0. In these tests 1 is an open
    // quest, 2 a complete one and 3 one whose reward was collected; a missing entry reads as
    // locked.
    int state(int position) { return TGlobalClass::countAt(TPlayerData::state().questState, position); }
    // Counters are indexed by task id and not by quest, which is why two quests with the same task
    // share one. The reference lets a test set a counter without a report.
    int& count(int id) { return TGlobalClass::countAt(TPlayerData::state().questCount, id); }
    rt::Json view() { return quests->stateJson(); }
    static std::string text(const rt::Json& j, const std::string& path) {
        const rt::Json* v = j.path(path);
        // A missing path or a value that is not text gives a readable marker, so the comparison
        // fails instead of following a null pointer.
        return v && v->isString() ? v->asString() : "<none>";
    }
    // The scene has to be set before init, because init judges the open quests at once and that
    // happens on the map. Counters prepared earlier therefore take effect in this call.
    void onTheMap() {
        Screens::currentSceneID = ScreenId::LEVELSCREEN_ID;
        quests->init({});
    }

    std::shared_ptr<QuestManager> quests;
    rt::Log::Sink m_sink;
};

TEST_F(QuestManagerTest, shared_counters_complete_both_quests_and_collecting_one_resets_task_1) {
    load(row("A", "", "", "MONEY:10", {{"HO_FOUND", "3"}}) + row("B", "", "", "GEM:1", {{"HO_FOUND", "5"}}) +
         row("C", "9", "", "GEM:1", {{"ZOOM_IN", "1"}}));
    quests->checkQuestUnlock();
    // Quest C waits for a prerequisite that has not been met, so it is not active, and its ZOOM_IN
    // report below leaves no count.
    ASSERT_EQ(quests->activeQuest, (std::vector<int>{0, 1}));
    // Off the map a report counts but judges nothing; a policy-3 id no quest holds is ignored.
    quests->changeCounter(QuestID::HO_FOUND, 5);
    quests->changeCounter(QuestID::ZOOM_IN);
    EXPECT_EQ(count(QuestID::HO_FOUND), 5);
    EXPECT_EQ(count(QuestID::ZOOM_IN), 0);
    EXPECT_EQ(state(0), 1);
    // On the map the report judges at once, both quests on the one counter.
    onTheMap();
    // The counter stands at 5, which covers A's target of 3 and also B's target of 5.
    EXPECT_EQ(state(0), 2);
    EXPECT_EQ(state(1), 2);
    const auto v = view();
    EXPECT_EQ(text(v, "rows.0.edge"), "green_frame");
    EXPECT_TRUE(v.path("rows.1.pulsing")->asBool());

    quests->showWindow(0);
    EXPECT_EQ(text(view(), "mainButton.id"), "collect reward");
    quests->onButtonClick("collect reward");
    EXPECT_EQ(state(0), 3);
    EXPECT_EQ(TPlayerData::state().totalCoins, 10);
    EXPECT_EQ(count(QuestID::HO_FOUND), 0);  // shared: quest B starts again too...
    EXPECT_EQ(state(1), 2);                  // ...but stays complete
    EXPECT_EQ(quests->activeQuest, (std::vector<int>{1}));
    EXPECT_EQ(text(view(), "floatingText"), " + 10 $");
    // The floating text is gone after 1.1 s; the letter is checked a second later and has closed
    // by itself.
    run(1.1);
    EXPECT_EQ(text(view(), "floatingText"), "");
    run(1);
    EXPECT_FALSE(quests->letterOpen());
}

TEST_F(QuestManagerTest, the_letter_shows_marks_progress_and_the_reward) {
    load(row("Hunt", "", "", "MAGNIFIER:2", {{"COIN_FIND", "5"}, {"HO_TIMED", "120"}, {"HO_FOUND", "1"}}));
    count(QuestID::COIN_FIND) = 2;
    // A timed task is met by staying within its value, so 90 of 120 is done. The quest as a whole
    // stays open, since 2 of 5 coins and 0 of 1 finds are not enough.
    count(QuestID::HO_TIMED) = 90;
    onTheMap();
    quests->showWindow(0);
    const auto v = view();
    EXPECT_EQ(text(v, "title"), "Hunt");
    EXPECT_EQ(text(v, "description"), "Edward: \"Go\"");
    EXPECT_EQ(text(v, "tasks.0"), "1. Task 1\n(Current: 2)");
    EXPECT_EQ(text(v, "tasks.1"), "< Task 2");   // timed: at most the target, no progress line
    EXPECT_EQ(text(v, "tasks.2"), "3. Task 3");  // a target of 1 shows no progress
    EXPECT_EQ(text(v, "reward"), "\nReward: 2 @");
    EXPECT_EQ(text(v, "mainButton.caption"), LanguageClass::Loc("OK") + "!");
    // The main button stands at 440 while the quest is open; the skip test finds it at 512 once
    // there is a reward to collect.
    EXPECT_EQ(v.path("mainButton.x")->asNumber(), 440);
    run(0.6);
    EXPECT_TRUE(view().path("skip.shown")->asBool());
    // Closing always reports to the tutorial and shuts the letter.
    quests->onButtonClick("close");
    run(0.6);
    EXPECT_FALSE(quests->letterOpen());
}

TEST_F(QuestManagerTest, skip_takes_two_gems_or_opens_the_prompt_and_a_found_complete_quest_is_free) {
    WindowClass::of<windows::AllScreen::WNotEnoughGems>();
    load(row("A", "", "", "MONEY:10", {{"HO_FOUND", "3"}}) + row("B", "", "", "MONEY:10", {{"COIN_FIND", "3"}}));
    onTheMap();
    // One gem short of the price: nothing is taken, the quest stays open, and the letter gives way
    // to the prompt.
    TPlayerData::state().totalGems = 1;
    quests->showWindow(0);
    quests->onButtonClick("skip");
    EXPECT_EQ(TPlayerData::state().totalGems, 1);
    EXPECT_EQ(state(0), 1);
    run(0.6);
    EXPECT_FALSE(quests->letterOpen());
    EXPECT_EQ(wm->currentActiveWindow(), "WNotEnoughGems");
    // The prompt is closed and given time to leave before the letter is opened again with enough
    // gems.
    wm->hideCurrentActiveWindow();
    run(1);

    TPlayerData::state().totalGems = 5;
    quests->showWindow(0);
    quests->onButtonClick("skip");
    // The price is taken and the quest marked complete at once, while the button turns into the
    // collect button within the 2.2 s that follow.
    EXPECT_EQ(TPlayerData::state().totalGems, 3);
    EXPECT_EQ(state(0), 2);
    EXPECT_EQ(text(view(), "floatingText"), "- 2 ~");
    run(2.2);
    EXPECT_EQ(text(view(), "mainButton.id"), "collect reward");
    EXPECT_EQ(view().path("mainButton.x")->asNumber(), 512);
    quests->onButtonClick("collect reward");
    EXPECT_EQ(state(0), 3);
    run(2.5);

    // The letter finds quest B complete when it opens; its skip then costs nothing.
    count(QuestID::COIN_FIND) = 3;
    Screens::currentSceneID = ScreenId::MAINMENUSCREEN_ID;  // no judging before the letter
    ASSERT_EQ(quests->activeQuest, (std::vector<int>{1}));
    // The argument is a place in the list of active quests, not a table position. A has been
    // collected, so place 0 now holds quest B.
    quests->showWindow(0);
    EXPECT_EQ(state(1), 2);
    // Opening the letter has set the state to complete, but the button still reads as for an open
    // quest until the skip is pressed.
    EXPECT_EQ(text(view(), "mainButton.id"), "accept");
    quests->onButtonClick("skip");
    run(0.6);
    // The gems stay at the 3 left after the first skip.
    EXPECT_EQ(TPlayerData::state().totalGems, 3);
    run(1);
    EXPECT_EQ(text(view(), "mainButton.id"), "collect reward");
}

TEST_F(QuestManagerTest, more_than_five_quests_scroll_one_row_at_a_time) {
    std::string rows;
    // None of these quests has a prerequisite or a level, so all seven are active together.
    for (int i = 0; i < 7; ++i) rows += row("Q" + std::to_string(i), "", "", "MONEY:1", {{"HO_FOUND", "9"}});
    load(rows);
    onTheMap();
    // Gives the visibility of the up and down arrows, in that order.
    auto arrows = [this] {
        const auto v = view();
        return std::make_pair(v.path("arrowUp")->asBool(), v.path("arrowDown")->asBool());
    };
    EXPECT_EQ(arrows(), std::make_pair(false, true));
    quests->onButtonClick("down");
    EXPECT_EQ(arrows(), std::make_pair(true, true));
    EXPECT_EQ(text(view(), "rows.0.label"), "Q1");
    quests->onButtonClick("down");
    EXPECT_EQ(arrows(), std::make_pair(true, false));
    // With seven quests and five rows the first index can reach 2, so a third press changes
    // nothing.
    quests->onButtonClick("down");
    EXPECT_EQ(quests->questFirstIndex, 2);
    // The button id is the row on screen: row 4 with a first index of 2 opens quest 6.
    quests->onButtonClick("4");
    EXPECT_EQ(text(view(), "title"), "Q6");
    quests->hideWindow();
    run(1);
    quests->onButtonClick("up");
    quests->onButtonClick("up");
    EXPECT_EQ(arrows(), std::make_pair(false, true));
}

TEST_F(QuestManagerTest, a_table_without_rows_unlocks_nothing_and_missing_states_read_as_locked) {
    load("");
    TPlayerData::state().questState = {};
    // Points at a quest that the empty table does not have. The unlock check must leave it alone,
    // and it does not count as a reward waiting to be collected.
    quests->activeQuest = {4};
    quests->checkQuestUnlock();
    EXPECT_EQ(quests->activeQuest, (std::vector<int>{4}));
    EXPECT_FALSE(quests->aQuestNotCollected());
    quests->activeQuest.clear();
    load(row("A", "", "", "MONEY:1", {}));
    EXPECT_TRUE(quests->aQuestNotCollected());  // a quest with no task is complete at once
    // The table has a single row, so position 5 is outside it and gives 0 instead of a failure.
    EXPECT_EQ(quests->checkQuestComplete(5), 0);
}

TEST_F(QuestManagerTest, accept_hands_a_game_quest_to_the_map_and_closes_the_letter) {
    load(row("Sweep", "", "", "MONEY:1", {{"GAME_M3CLEAN", "1"}}) +
         row("Look", "", "", "MONEY:1", {{"HO_FOUND", "9"}}) +
         row("Flip", "", "", "MONEY:1", {{"GAME_NEGATIVE", "1"}}));
    Screens::currentSceneID = ScreenId::LEVELSCREEN_ID;
    std::vector<std::pair<int, std::string>> plays;
    QuestManager::MapSide side;
    // Stands for the map's side of the handover. Each call stores the mode that matters for its
    // kind, so the two game quests can be told apart in one list.
    side.play = [&plays](const QuestLetterRules::Accept& a, const std::string& name) {
        plays.emplace_back(a.kind == QuestLetterRules::Accept::Kind::Match3 ? a.m3Mode : a.searchMode, name);
    };
    quests->init(side);
    // Accepting neither completes nor removes a quest, so the places 0 to 2 stay valid through the
    // loop. The second quest closes its letter without a call to play.
    for (int i = 0; i < 3; ++i) {
        quests->showWindow(i);
        quests->onButtonClick("accept");
        run(1);
        EXPECT_FALSE(quests->letterOpen());
    }
    // Three accepts give two calls, because HO_FOUND starts no game of its own.
    EXPECT_EQ(plays, (std::vector<std::pair<int, std::string>>{{ConstClass::CLEAR_MODE, "Sweep"},
                                                               {ExtrasID::NEGATIVE_MODE, "Flip"}}));
}

}  // namespace
}  // namespace game::test
