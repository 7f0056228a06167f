// The first quests in the real executable, headless, on a fresh home, as a new player meets
// them: the column on the map, the first letter, the scene played from its scene window, the
// reward collected, the next quest skipped for gems and collected.
#include "runtime/core/Json.h"

#include "support/CastleRun.h"
#include "support/Roads.h"
#include "support/StoryRoad.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>

namespace {

namespace fs = std::filesystem;

using testsupport::StoryRoad;

// Plays quests through StoryRoad, handing it batches of script lines and checking the game state
// it gives back as JSON after each. A batch goes on from where the one before left the game, so
// the steps can't be reordered, and a batch without a result ends the test with the tail of the
// log. The small readers here take single values out of a state by dotted path. The first test
// follows two quests to their rewards and then compares the save; the second sets the profile up
// for a late quest and starts its play.
const rt::Json* at(const rt::Json& j, const std::string& path) { return j.path(path); }

double number(const rt::Json& j, const std::string& path) { return StoryRoad::number(j, path); }

std::string text(const rt::Json& j, const std::string& path) { return StoryRoad::text(j, path); }

// A missing path or a value that isn't a boolean reads as false, so only a check for true also
// proves that the field is there.
bool flag(const rt::Json& j, const std::string& path) {
    const rt::Json* v = at(j, path);
    return v && v->isBool() && v->asBool();
}

// Gives -1 when the path is missing, isn't an array or has no element i: an array of 3 has entries
// 0 to 2, and i = 3 gives -1. The states and counts expected in these tests are 0 or more, so -1
// matches none of them.
int entry(const rt::Json& j, const std::string& path, std::size_t i) {
    const rt::Json* v = at(j, path);
    if (!v || !v->isArray() || v->asArray().size() <= i) return -1;
    return static_cast<int>(v->asArray()[i].asNumber());
}

// The dialogues seen, but for the throne room's first (the story then goes on at the map) and
// the first blueprint's (it gives quest 2); every story seen.
constexpr const char* kTutorialsSeen =
    "[true,true,true,true,true,true,true,false,true,true,false,true,true,true,true,true,true,true,true,true]";

class QuestScenario : public testing::Test {
protected:
    void SetUp() override {
        dir = testsupport::scenarioDir(testing::UnitTest::GetInstance()->current_test_info()->name());
    }
    void TearDown() override {
        // After a failure, a non-fatal one included, the folder stays so that the home and its
        // save can be looked into.
        if (!HasFailure()) fs::remove_all(dir);
    }
    fs::path dir;
};

TEST_F(QuestScenario, the_first_quest_is_played_collected_and_the_next_skipped_for_gems) {
    StoryRoad road(dir / "home");
    // Keeps the last 20000 characters of the log: one of 50000 is shown from 30000 on, a shorter
    // one whole. The size is unsigned, so it is compared first; subtracting from a short log would
    // wrap round to a huge start. The log is held by reference and read when a check fails, so it
    // includes the failing step.
    auto fail = [&road](const char* step) {
        return std::string(step) + "\n" + road.log.substr(road.log.size() > 20000 ? road.log.size() - 20000 : 0);
    };

    namespace roads = testsupport::roads;
    // The fields are set once the profile exists and before the tap on story, so the map opens
    // with them in place. The 5 gems pay for the skip further down, which takes 2.
    auto map = road.after(roads::lines(roads::toMenu() + roads::newPlayer() +
                                       "set-field TPlayerData.currentLevelArcade 2\n"
                                       "set-field TPlayerData.totalGems 5\n"
                                       "set-field TPlayerData.tutorialShowed " +
                                       kTutorialsSeen +
                                       "\n"
                                       "set-field TPlayerData.currentEventID 12\n"
                                       "tap-name story\n"
                                       "wait 1\n"
                                       "expect-window WArcadeSaved\n"
                                       "tap-text Continue\n"
                                       "until-screen LevelSelectScreen 10\n"
                                       "tap 512 400\n"
                                       "wait 2\n"));
    ASSERT_TRUE(map) << fail("the map");
    EXPECT_EQ(text(*map, "QuestManager.rows.0.label"), "A Royal Welcome");
    EXPECT_EQ(number(*map, "QuestManager.rows.0.x"), 965);
    EXPECT_FALSE(flag(*map, "QuestManager.rows.1.shown"));
    // The edge shows the quest's progress: frame_edit while it is open, green_frame once its
    // reward waits.
    EXPECT_EQ(text(*map, "QuestManager.rows.0.edge"), "frame_edit");

    auto letter = road.after({"tap-name questImage_0", "wait 1"});
    ASSERT_TRUE(letter) << fail("the letter");
    EXPECT_TRUE(flag(*letter, "QuestManager.letterOpen"));
    EXPECT_EQ(text(*letter, "QuestManager.mainButton.caption"), "OK!");
    // The main button stands at 440 while the skip button is shown, and at 512 in the collect
    // letter, which has no skip.
    EXPECT_EQ(number(*letter, "QuestManager.mainButton.x"), 440);
    EXPECT_EQ(text(*letter, "QuestManager.reward"), "\nReward: 10 $");
    EXPECT_EQ(text(*letter, "QuestManager.tasks.0"), "1. Play Road to Castle");
    EXPECT_TRUE(flag(*letter, "QuestManager.skip.shown"));

    auto closed = road.after({"tap-name questButton", "wait 1"});
    ASSERT_TRUE(closed) << fail("accept");
    EXPECT_FALSE(flag(*closed, "QuestManager.letterOpen"));

    // Scene 0 from its scene window, every item found, back through Accept and Map.
    auto play = road.play(0);
    ASSERT_TRUE(play) << fail("the play");
    ASSERT_TRUE(road.findEverything(*play)) << fail("the finds");
    rt::Json result;
    auto back = road.backToTheMap(result);
    ASSERT_TRUE(back) << fail("back to the map");
    EXPECT_EQ(entry(*back, "TPlayerData.questCount", 0), 1);
    // The states run from 1 for an open quest through 2, done with its reward waiting, to 3,
    // collected. Entry i belongs to quest i + 1, so entry 0 is the first quest.
    EXPECT_EQ(entry(*back, "TPlayerData.questState", 0), 2);
    EXPECT_EQ(text(*back, "QuestManager.rows.0.edge"), "green_frame");
    EXPECT_TRUE(flag(*back, "QuestManager.rows.0.pulsing"));

    // Read after the play and before the reward, so that coins the play itself may have brought
    // don't count towards the 10 checked below.
    const double coins = number(*back, "TPlayerData.totalCoins");
    auto collectLetter = road.after({"tap-name questImage_0", "wait 1"});
    ASSERT_TRUE(collectLetter) << fail("the collect letter");
    EXPECT_EQ(text(*collectLetter, "QuestManager.mainButton.id"), "collect reward");
    EXPECT_EQ(number(*collectLetter, "QuestManager.mainButton.x"), 512);
    EXPECT_FALSE(flag(*collectLetter, "QuestManager.skip.shown"));
    EXPECT_EQ(text(*collectLetter, "QuestManager.reward"), "\nYour Reward: 10 $");

    // Only a short wait, to read the floating text while it is still up; the totals are checked
    // after a further wait.
    auto collected = road.after({"tap-name questButton", "wait 0.5"});
    ASSERT_TRUE(collected) << fail("collect");
    EXPECT_EQ(text(*collected, "QuestManager.floatingText"), " + 10 $");
    collected = road.after({"wait 2"});
    ASSERT_TRUE(collected) << fail("after collect");
    EXPECT_EQ(number(*collected, "TPlayerData.totalCoins"), coins + 10);
    EXPECT_EQ(entry(*collected, "TPlayerData.questState", 0), 3);
    EXPECT_EQ(entry(*collected, "TPlayerData.questCount", 0), 0);  // its task-1 counter starts again
    // Counts from 0 as questState does: 3 is quest 4, the one whose entry 3 is checked after the
    // skip.
    EXPECT_EQ(entry(*collected, "QuestManager.activeQuest", 0), 3);
    EXPECT_EQ(text(*collected, "QuestManager.rows.0.label"), "An Uninvited Guest");
    EXPECT_EQ(text(*collected, "QuestManager.rows.0.portrait"), "char_18");
    EXPECT_FALSE(flag(*collected, "QuestManager.letterOpen"));

    // Quest 4: skipped for two gems, the letter turns into the collect letter, collected.
    auto skipped = road.after({"tap-name questImage_0", "wait 1", "tap-name questSkip", "wait 3"});
    ASSERT_TRUE(skipped) << fail("skip");
    // 5 gems at the start less 2 for the skip.
    EXPECT_EQ(number(*skipped, "TPlayerData.totalGems"), 3);
    EXPECT_EQ(entry(*skipped, "TPlayerData.questState", 3), 2);
    // Skipping leaves the letter open and turns it into the collect letter, so the next batch can
    // tap questButton without opening it again. Collecting, in contrast, closed the first letter.
    EXPECT_TRUE(flag(*skipped, "QuestManager.letterOpen"));
    EXPECT_EQ(text(*skipped, "QuestManager.mainButton.id"), "collect reward");
    EXPECT_FALSE(flag(*skipped, "QuestManager.skip.shown"));
    // Read between the skip and the collecting, so the one magnifier gained below can only come
    // from the reward.
    const int magnifiers = entry(*skipped, "TPlayerData.currentAmulet", 2);

    auto done = road.after({"tap-name questButton", "wait 3"});
    ASSERT_TRUE(done) << fail("the second collect");
    EXPECT_EQ(entry(*done, "TPlayerData.currentAmulet", 2), magnifiers + 1);
    EXPECT_EQ(entry(*done, "TPlayerData.questState", 3), 3);
    // Still 3: collecting costs no gems, only the skip did.
    EXPECT_EQ(number(*done, "TPlayerData.totalGems"), 3);

    auto save = road.save();
    ASSERT_TRUE(save) << fail("the save");
    // What the store holds is what the play shows.
    EXPECT_EQ(entry(*save, "profile.questState", 0), 3);
    EXPECT_EQ(entry(*save, "profile.questState", 3), 3);
    // Compared with the running game instead of a fixed number, since the coins also depend on
    // what was earned on the way.
    EXPECT_EQ(number(*save, "profile.totalCoins"), number(*done, "TPlayerData.totalCoins"));
    EXPECT_EQ(number(*save, "profile.totalGems"), 3);
    EXPECT_EQ(entry(*save, "profile.currentAmulet", 2), magnifiers + 1);
    road.game.closeInput();
}

TEST_F(QuestScenario, a_game_quest_plays_from_its_letter) {
    StoryRoad road(dir / "home");
    // Every quest before "Upside Down" (quest 44, a Negative play) collected.
    std::string states = "[";
    // 43 entries of 3 and a last one of 1 make 44, so entry 43, quest 44, is the only open one and
    // its letter is the one behind questImage_0.
    for (int i = 0; i < 43; ++i) states += "3,";
    states += "1]";
    // story is tapped twice: without a profile it opens WCreatePlayer, and with Ann made it leads
    // to the map. The fields are set between the two, when there is a profile to hold them and the
    // map hasn't been opened yet.
    auto letter = road.after(
        {"until-ready 60", "expect-screen MainMenuScreen", "wait 5", "tap-name story", "expect-window WCreatePlayer",
         "wait 1", "type Ann", "tap-text OK", "wait 1", "tap-text Select", "wait 1",
         "set-field TPlayerData.currentLevelArcade 35", "set-field TPlayerData.questState " + states, "tap-name story",
         "until-screen LevelSelectScreen 10", "tap 512 400", "wait 2", "tap-name questImage_0", "wait 1"});
    ASSERT_TRUE(letter) << road.log.substr(road.log.size() > 8000 ? road.log.size() - 8000 : 0);
    EXPECT_EQ(text(*letter, "QuestManager.title"), "Upside Down");
    // The first quest's button says OK! and only closes the letter; this one says PLAY, and the
    // same questButton starts the play.
    EXPECT_EQ(text(*letter, "QuestManager.mainButton.caption"), "PLAY");
    auto play = road.after({"tap-name questButton", "wait 3", "tap 512 300", "until-screen HiddenObjectScreen 20"});
    ASSERT_TRUE(play) << road.log.substr(road.log.size() > 8000 ? road.log.size() - 8000 : 0);
    // A play started from a letter has to be marked as a quest and not as arcade, and the screen's
    // own kind, checked last, must agree.
    EXPECT_TRUE(flag(*play, "TGlobalClass.HOisQuest"));
    EXPECT_FALSE(flag(*play, "TGlobalClass.arcadeMode"));
    EXPECT_EQ(number(*play, "TGlobalClass.HOGameMode"), 41);
    EXPECT_EQ(number(*play, "TGlobalClass.HOSearchMode"), 4);
    EXPECT_EQ(text(*play, "HiddenObjectScreen.kind"), "quest");
    road.game.closeInput();
}

}  // namespace
