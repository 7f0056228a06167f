/*
 * Checks the game-wide rules of TGlobalClass: money and goods, texts, random draws, tips, the
 * settings of a level, trades, stars and the desktop tuning. Most tests put values into the static
 * TGlobalClass and TPlayerData states, call one function and compare its result or the changed
 * state. Tables such as tips, scenes and recipes come in through setContent, and hooks such as
 * loc, bonusPlay and changeQuestCounter are replaced by lambdas. No storage folder is opened, so
 * everything happens in memory.
 */
#include "game/TGlobalClass.h"

#include "game/ConstClass.h"
#include "game/ExtrasID.h"
#include "game/QuestID.h"
#include "game/SaveFixture.h"
#include "game/TutorialID.h"
#include "runtime/core/Random.h"

#include <map>
#include <numeric>
#include <set>
#include <stdexcept>

namespace game::test {
namespace {

class TGlobalClassTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_sink = rt::Log::setSink([](rt::LogLevel, std::string_view) {});
        resetGameState();
        // A fixed seed makes the random draws the same in each run, so a failing draw can be
        // repeated.
        rt::Random::shared().reseed(7);
    }
    void TearDown() override {
        // The state is reset while the silent sink is still in place, so nothing logged by the
        // reset reaches the test output.
        resetGameState();
        rt::Log::setSink(m_sink);
    }
    rt::Log::Sink m_sink;
};

// "+" adds n and any other op subtracts it; a result below zero leaves the amount alone instead of
// stopping at zero. So 40 take 50 stays 40, while 40 take 40 gives 0. A sum above the largest int
// is refused as well: 2147483000 plus 1000 would pass it by 353. Coins and gems follow the same
// rule.
TEST_F(TGlobalClassTest, money_changes_that_would_go_below_zero_are_refused) {
    struct Case {
        const char* what;
        int start;
        int n;
        const char* op;
        int want;
    };
    const Case cases[] = {
        {"add", 40, 10, "+", 50},
        {"take", 40, 40, "-", 0},
        {"take too much", 40, 50, "-", 40},
        {"add a negative amount beyond", 40, -50, "+", 40},
        {"add a negative amount within", 40, -15, "+", 25},
        {"any other op takes", 40, 5, "x", 35},
        {"no overflow", 2147483000, 1000, "+", 2147483000},
    };
    for (const Case& c : cases) {
        TPlayerData::State& p = TPlayerData::state();
        p.totalCoins = c.start;
        p.totalGems = c.start;
        TGlobalClass::setTotalCoins(c.n, c.op);
        TGlobalClass::setTotalGems(c.n, c.op);
        EXPECT_EQ(p.totalCoins, c.want) << c.what;
        EXPECT_EQ(p.totalGems, c.want) << c.what;
    }
}

TEST_F(TGlobalClassTest, set_item_qty_finds_goods_by_type_and_name) {
    TPlayerData::State& p = TPlayerData::state();
    p.totalCoins = 10;
    p.totalGems = 10;
    // COINS in capitals and wood branch in small letters are both found. Without a quantity one
    // piece is added, and without an op the call adds.
    TGlobalClass::setItemQty("Regular", "COINS", 5);
    TGlobalClass::setItemQty("Regular", "Gems", 3, "-");
    EXPECT_EQ(p.totalCoins, 15);
    EXPECT_EQ(p.totalGems, 7);

    TGlobalClass::setItemQty("Item Collection", "Glass Ball", 2);
    TGlobalClass::setItemQty("Item Collection", "wood branch");
    TGlobalClass::setItemQty("Item Collection", "Glass Ball", 3, "-");  // refused
    TGlobalClass::setItemQty("Item Collection", "Unicorn", 1);          // names nothing
    EXPECT_EQ(p.itemsCollected[15], 2);
    EXPECT_EQ(p.itemsCollected[50], 1);
    // The sum of 3 is the two glass balls and one branch, which proves that the refused and the
    // unknown item changed no other counter.
    EXPECT_EQ(std::accumulate(p.itemsCollected.begin(), p.itemsCollected.end(), 0), 3);

    TGlobalClass::setItemQty("Amulet", "Magnet Hint", 4);
    TGlobalClass::setItemQty("Amulet", "Searchlight", 1, "-");  // refused
    EXPECT_EQ(p.currentAmulet[4], 4);
    EXPECT_EQ(p.currentAmulet[11], 0);
    // "coins" names money only under the type Regular; under another type the call has no effect
    // on it.
    TGlobalClass::setItemQty("Decor", "coins", 100);
    EXPECT_EQ(p.totalCoins, 15);
}

TEST_F(TGlobalClassTest, add_commas_and_icon_texts) {
    // The commas are counted from the right, so 1000 gets its first one after a single digit. A
    // negative number gives an empty text.
    const std::pair<int, const char*> commas[] = {{0, "0"},
                                                  {7, "7"},
                                                  {999, "999"},
                                                  {1000, "1,000"},
                                                  {100000, "100,000"},
                                                  {1234567, "1,234,567"},
                                                  {2147483647, "2,147,483,647"},
                                                  {-5, ""}};
    for (const auto& [n, text] : commas) EXPECT_EQ(TGlobalClass::addCommas(n), text) << n;

    // Words are replaced with regard to case, so only the first of "Money money" turns into a
    // sign. For most goods the singular is replaced and a plural s stays behind, as in "@s", but
    // "Materials" goes as a whole.
    const std::pair<const char*, const char*> icons[] = {
        {"+50 Gems", "+50 ~s"},
        {"Money money", "$ money"},
        {"2 Magnifiers, 1 Binocular, 3 Magnets", "2 @s, 1 #, 3 >s"},
        {"+30 Materials +20 EXP", "+30 ^ +20 <"},
        {"Energy", "&"},
        {"nothing here", "nothing here"},
    };
    for (const auto& [in, out] : icons) EXPECT_EQ(TGlobalClass::replacetoIcon(in), out) << in;
}

// The name must match exactly, including case and spacing: "tilda" and "Business  Man" with two
// spaces both end at 16, the index of Willy, as do an empty and an unknown name.
TEST_F(TGlobalClassTest, char_index_maps_speaker_names_and_falls_back_to_willy) {
    const std::pair<const char*, int> cases[] = {
        {"Little Boy", 1},       {"Young Man", 2},     {"Career Woman", 3},
        {"Business man", 4},     {"Granma", 5},        {"Scientist", 6},
        {"Young Woman", 7},      {"Actor", 8},         {"Wealthy Woman", 9},
        {"Old Man", 10},         {"Nurse", 11},        {"Sports-man", 12},
        {"Tilda", 13},           {"Emma", 14},         {"Bram", 15},
        {"Willy", 16},           {"Edward", 17},       {"E. Ville", 18},
        {"Young Professor", 20}, {"Socialite", 21},    {"Oil Tycoon", 22},
        {"Novelist", 23},        {"Irish Prince", 24}, {"", 16},
        {"Stranger", 16},        {"tilda", 16},        {"Business  Man", 16},
    };
    for (const auto& [name, id] : cases) EXPECT_EQ(TGlobalClass::getCharIndex(name), id) << '"' << name << '"';
}

TEST_F(TGlobalClassTest, random_range_includes_both_ends) {
    std::set<int> seen;
    for (int i = 0; i < 200; ++i) {
        int v = TGlobalClass::RandomRange(1, 3);
        ASSERT_GE(v, 1);
        ASSERT_LE(v, 3);
        seen.insert(v);
        EXPECT_EQ(TGlobalClass::RandomRange(3, 3), 3);
    }
    // Three different values in 200 draws show that both ends, 1 and 3, can come up. Equal bounds
    // are allowed and give that one value.
    EXPECT_EQ(seen.size(), 3u);
    EXPECT_DOUBLE_EQ(TGlobalClass::Clamp(-1, 0, 1), 0);
    EXPECT_DOUBLE_EQ(TGlobalClass::Clamp(2, 0, 1), 1);
    EXPECT_DOUBLE_EQ(TGlobalClass::Clamp(0.5, 0, 1), 0.5);
}

TEST_F(TGlobalClassTest, random_index_draws_without_replacement) {
    const std::vector<int> values{10, 20, 30, 40, 50};
    std::vector<int> leftovers{99};
    // What is not drawn is appended to leftovers, whose old content stays: 99 keeps its place and
    // two of the five values follow it.
    std::vector<int> drawn = TGlobalClass::getRandomIndex(values, 3, &leftovers);
    ASSERT_EQ(drawn.size(), 3u);
    ASSERT_EQ(leftovers.size(), 3u);
    EXPECT_EQ(leftovers[0], 99);
    // Drawn and left values together, sorted, must be the input again. That rules out both a value
    // drawn twice and a lost one.
    std::vector<int> all = drawn;
    all.insert(all.end(), leftovers.begin() + 1, leftovers.end());
    std::sort(all.begin(), all.end());
    EXPECT_EQ(all, values);
    // Asking for more values than there are throws instead of returning a shorter list.
    EXPECT_THROW(TGlobalClass::getRandomIndex(values, 6), std::length_error);
}

// Fills the tip table with rows of kind, requirement and text, where an empty requirement lets a
// row through. The numbers in the row comments are the limits that the tests below step across.
class TipsTest : public TGlobalClassTest {
protected:
    void SetUp() override {
        TGlobalClassTest::SetUp();
        TGlobalClass::Content c;
        c.tips = {
            {"Tip", "", "always"},          // 0
            {"Tip", "Achievement", "ach"},  // 1: level > 3
            {"Tip", "coins", "coins"},      // 2: level >= 3
            {"Tip", "Hint 2", "h2"},        // 3: player level >= 10
            {"Tip", "Hint 3", "h3"},        // 4: player level >= 20
            {"Tip", "shop", "shop"},        // 5: a desk option owned
            {"Tip", "Material M3", "mat"},  // 6: first blueprint tutorial shown
            {"FunFacts", "", "fact"},       // 7
            {"Tip", "dragons", "unknown"},  // 8: not a requirement: never shown
        };
        TGlobalClass::setContent(c);
        TGlobalClass::state().loc = [](std::string_view key) { return "<" + std::string(key) + ">"; };
    }
    // Gathers the different texts of 400 draws, so that a test can compare the whole set of rows
    // that may appear instead of one random result.
    std::set<std::string> draws(bool firstThirty = false) {
        std::set<std::string> seen;
        for (int i = 0; i < 400; ++i) seen.insert(TGlobalClass::getTips(firstThirty));
        return seen;
    }
};

TEST_F(TipsTest, draws_only_rows_whose_requirement_is_met) {
    TPlayerData::State& p = TPlayerData::state();
    // Level 3 meets "coins", which needs at least 3, but not "Achievement", which needs more than
    // 3. Player level 10 is just enough for the second hint and too low for the third.
    p.currentLevelArcade = 3;
    p.playerLevel = 10;
    EXPECT_EQ(draws(), (std::set<std::string>{"Tip: always", "Tip: coins", "Tip: # h2", "<Fun Facts>: fact"}));

    // Now each known requirement is met, and eight of the nine rows appear. The row with the
    // unknown requirement stays out whatever the levels are.
    p.currentLevelArcade = 4;
    p.playerLevel = 20;
    p.decorItemBought[2] = 4;
    p.tutorialShowed[TutorialID::FIRST_BLUEPRINT] = true;
    EXPECT_EQ(draws(), (std::set<std::string>{"Tip: always", "Tip: ach", "Tip: coins", "Tip: # h2", "Tip: % h3",
                                              "Tip: shop", "Tip: mat", "<Fun Facts>: fact"}));
}

TEST_F(TipsTest, gives_nothing_when_no_row_passes_and_first_thirty_stays_in_range) {
    TGlobalClass::Content c;
    c.tips = {{"Tip", "logo", "logo"}, {"Tip", "clean m3", "clean"}, {"Tip", "lucky spin", "spin"}};
    TGlobalClass::setContent(c);
    EXPECT_EQ(TGlobalClass::getTips(), "");
    EXPECT_EQ(TGlobalClass::getTips(true), "");  // fewer than thirty rows: no index past the table
    TPlayerData::state().currentLevelArcade = 7;
    // At level 7 the logo row passes and the other two still do not. Only passing rows are
    // candidates, so no empty text shows up among the draws.
    EXPECT_EQ(draws(true), (std::set<std::string>{"Tip: logo"}));
    TGlobalClass::setContent({});
    EXPECT_EQ(TGlobalClass::getTips(), "");
}

TEST_F(TipsTest, first_thirty_ignores_later_rows) {
    TGlobalClass::Content c;
    for (int i = 0; i < 40; ++i) c.tips.push_back({"Tip", "", std::to_string(i)});
    TGlobalClass::setContent(c);
    // The text of a tip is its row number, and substr(5) skips "Tip: " to get at it. Rows 0 to 29
    // are the first thirty.
    for (const std::string& tip : draws(true)) EXPECT_LT(std::stoi(tip.substr(5)), 30) << tip;
    // More than thirty different tips cannot come from the first thirty rows alone, so later rows
    // must have been drawn too.
    EXPECT_GT(draws(false).size(), 30u);
}

// One situation and its expected outcome. With a code, gameMode and searchMode are what
// setGameMode must produce; without one they are also the input. The last three numbers are
// expected results in both cases.
struct LevelCase {
    const char* code;  // "" = the modes below are set as an extras or quest window would
    bool arcade;
    int level;
    bool bonus;
    int decorBought;
    int gameMode;
    int searchMode;
    int items;
    int time;
    int money;
};

// googletest finds this function by argument lookup, so it has to stay in the namespace of
// LevelCase. Without it a failing case would be printed as raw bytes.
void PrintTo(const LevelCase& c, std::ostream* os) {
    *os << "code \"" << c.code << "\" level " << c.level << (c.arcade ? " story" : " other")
        << (c.bonus ? " bonus" : "") << " game " << c.gameMode << " search " << c.searchMode;
}

class LevelRules : public TGlobalClassTest, public ::testing::WithParamInterface<LevelCase> {};

TEST_P(LevelRules, mode_code_and_level_give_modes_items_time_and_money) {
    const LevelCase& c = GetParam();
    TGlobalClass::State& g = TGlobalClass::state();
    g.arcadeMode = c.arcade;
    // The flag is copied into the lambda. Like the level and the decor total, it has to be set
    // before the calls below, because their results depend on it.
    g.bonusPlay = [bonus = c.bonus] { return bonus; };
    TPlayerData::state().currentLevelArcade = c.level;
    TPlayerData::state().decorItemBoughtTotal = c.decorBought;
    // True when the code has at least one character.
    if (*c.code) {
        TGlobalClass::setGameMode(c.code);
    } else {
        g.HOGameMode = c.gameMode;
        g.HOSearchMode = c.searchMode;
    }
    EXPECT_EQ(g.HOGameMode, c.gameMode);
    EXPECT_EQ(g.HOSearchMode, c.searchMode);
    int items = TGlobalClass::getMaxItems();
    EXPECT_EQ(items, c.items);
    // The time depends on the length of the list, so the count just computed is passed on. A
    // memory level with 6, 7 or 8 items gets 60, 70 or 80.
    EXPECT_EQ(TGlobalClass::getTimeLeft(items), c.time);
    EXPECT_EQ(TGlobalClass::getMoneyModifier(), c.money);
}

// Neighbouring rows pin down the limits. In game mode 41 the list has 10 items at level 14, 12 at
// levels 15 and 29, and 15 at level 30. Mode 46 goes from 12 to 15 items between levels 19 and 20
// while its time stays 6. The three memory rows with search mode 30 give money 12, 14 and 17 for
// 10, 23 and 62 decor items. Add a row on both sides when a limit is changed.
INSTANTIATE_TEST_SUITE_P(
    Cases, LevelRules,
    ::testing::Values(
        //        code  story level bonus decor  game search items time money
        LevelCase{"CP", true, 1, false, 0, 41, 30, 10, 100, 5}, LevelCase{"CS", true, 15, false, 0, 41, 31, 12, 120, 6},
        LevelCase{"CW", true, 30, false, 0, 41, 33, 15, 130, 7}, LevelCase{"A", true, 14, false, 0, 41, 7, 10, 120, 8},
        LevelCase{"Ni", true, 14, false, 5, 41, 5, 10, 120, 9}, LevelCase{"Mr", true, 14, false, 0, 41, 6, 10, 100, 6},
        LevelCase{"Ne", true, 14, false, 0, 41, 4, 10, 100, 6}, LevelCase{"L", true, 14, false, 0, 41, 9, 10, 120, 8},
        LevelCase{"Hi", true, 29, false, 0, 41, 10, 12, 130, 8}, LevelCase{"My", true, 29, false, 0, 41, 8, 12, 130, 8},
        LevelCase{"MP", true, 34, false, 23, 1, 30, 6, 60, 14}, LevelCase{"MW", true, 35, false, 0, 1, 33, 7, 70, 10},
        LevelCase{"MP", true, 65, false, 62, 1, 30, 8, 80, 17}, LevelCase{"F", true, 40, false, 63, 2, 30, 12, 120, 13},
        LevelCase{"Cl", true, 40, false, 0, 11, 30, 15, 120, 7}, LevelCase{"B", true, 40, true, 0, 48, 30, 15, 120, 6},
        LevelCase{"E", true, 19, false, 0, 46, 30, 12, 6, 6}, LevelCase{"E", true, 20, false, 0, 46, 30, 15, 6, 6},
        LevelCase{"H", true, 20, false, 0, 47, 30, 20, 150, 5},
        LevelCase{"Xz", true, 20, false, 0, 0, 30, 12, 120, 5},  // names no mode
        LevelCase{"", false, 0, false, 0, 0, 30, 12, 120, 5},    // extras classic
        LevelCase{"", false, 0, false, 0, 3, 35, 12, 300, 0},    // survival with a drawn search mode
        LevelCase{"", false, 0, false, 10, 1, 30, 7, 70, 12},    // extras memory
        LevelCase{"", false, 0, true, 0, 0, 30, 5, 100, 6},      // bonus outside the story
        LevelCase{"", false, 0, false, 0, 12, 30, 10, 100, 6},   // difference quest
        LevelCase{"", false, 0, false, 0, 7, 7, 12, 140, 8}));   // extras anagram

TEST_F(TGlobalClassTest, prince_challenge_lists_twenty_items_and_sixteen_take_longer) {
    TGlobalClass::State& g = TGlobalClass::state();
    g.HOisQuest = true;
    g.HOGameMode = ConstClass::CLASSIC_MODE;
    g.HOSearchMode = ConstClass::PICTURE_MODE;
    g.questName = "The Prince's Challenge";
    EXPECT_EQ(TGlobalClass::getMaxItems(), 20);
    // Modes and quest flag stay the same, so the name alone brings the list from 20 items down to
    // 12.
    g.questName = "Night Watch";
    EXPECT_EQ(TGlobalClass::getMaxItems(), 12);
    // The longer time depends on the count passed in, not on the quest: up to 15 items take 120
    // here, and 16 take 150.
    EXPECT_EQ(TGlobalClass::getTimeLeft(15), 120);
    EXPECT_EQ(TGlobalClass::getTimeLeft(16), 150);
}

TEST_F(TGlobalClassTest, energy_cost_follows_the_unlocked_scenes_of_the_current_profile) {
    // The cost is 15 plus 5 for each full group of five unlocked scenes: 4 scenes give 15, 5 give
    // 20 and 14 give 25.
    const std::pair<int, int> cases[] = {{0, 15}, {4, 15}, {5, 20}, {9, 20}, {10, 25}, {14, 25}, {15, 30}};
    for (const auto& [unlocked, cost] : cases) {
        // Starts from a value that is never a result, so a call that changed nothing would be
        // noticed.
        TGlobalClass::state().energyCost = 10;
        auto& scenes = TPlayerData::state().sceneUnlocked;
        for (int i = 0; i < 15; ++i) scenes[static_cast<std::size_t>(i)] = i < unlocked;
        TGlobalClass::setHOEnergyCost();
        EXPECT_EQ(TGlobalClass::state().energyCost, cost) << unlocked;
    }
    // The cost is still 30 from the fifteen scenes above. It has to come down to 15, so it must be
    // computed afresh and not merely raised.
    TPlayerData::state().sceneUnlocked.assign(15, false);
    TPlayerData::state().sceneUnlocked[0] = true;
    TGlobalClass::setHOEnergyCost();
    EXPECT_EQ(TGlobalClass::state().energyCost, 15) << "a later profile with one scene pays for one scene";
}

TEST_F(TGlobalClassTest, item_location_matches_whole_entries_only) {
    TGlobalClass::Content c;
    // The second column is a list separated by commas. Spaces around an entry do not count, so
    // "Ruby, Horn " contains Horn, but "Post Horn" is another item. The last scene has an empty
    // list, which must not match an empty search.
    c.sceneInfo = {{"Gate", "Post Horn,Cup,Knife"}, {"Hall", "Horn,Ruby"}, {"Tower", "Ruby, Horn "}, {"Cellar", ""}};
    TGlobalClass::setContent(c);
    EXPECT_EQ(TGlobalClass::getItemLocation("Horn"), (std::vector<int>{1, 2}));
    EXPECT_EQ(TGlobalClass::getItemLocation("Post Horn"), (std::vector<int>{0}));
    EXPECT_TRUE(TGlobalClass::getItemLocation("Hor").empty());
    EXPECT_TRUE(TGlobalClass::getItemLocation("").empty());

    auto& unlocked = TPlayerData::state().sceneUnlocked;
    unlocked.assign(15, false);
    unlocked[0] = unlocked[1] = true;
    EXPECT_FALSE(TGlobalClass::itemInLockedScene("Post Horn"));
    // One locked scene with the item is enough for true, even though the hall, which also has it,
    // is open. An item found in no scene gives false.
    EXPECT_TRUE(TGlobalClass::itemInLockedScene("Horn"));  // also in the locked tower
    EXPECT_FALSE(TGlobalClass::itemInLockedScene("Unicorn"));
    EXPECT_EQ(TGlobalClass::getLocationName(2), "Tower");
    // The four scenes have indexes 0 to 3; an index on either side of them gives an empty name.
    EXPECT_EQ(TGlobalClass::getLocationName(4), "");
    EXPECT_EQ(TGlobalClass::getLocationName(-1), "");
}

TEST_F(TGlobalClassTest, trade_availability_finds_the_first_complete_row) {
    TGlobalClass::Content c;
    // Kind 1 looks through these collections and kind 2 through the recipes, which also ask for
    // quantities. The result is the index of the first row that the player can fill, or -1; a kind
    // other than these two gives -1 as well.
    c.collections = {{{"Ruby", "Pearl", "Horn", "Box", "Cup"}},
                     {{"Ruby", "Pearl", "Glass Ball", "Box", "Cup"}},
                     {{"Ruby", "Pearl", "Glass Ball", "Box", "Unicorn"}}};
    c.recipes = {{{"Ruby", "Pearl", "Horn", "Box", "Cup"}, {1, 1, 1, 1, 1}},
                 {{"Glass Ball", "Ruby", "Pearl", "Box", "Cup"}, {3, 1, 1, 1, 1}}};
    TGlobalClass::setContent(c);
    EXPECT_EQ(TGlobalClass::colTradeAvailable(1), -1);
    EXPECT_EQ(TGlobalClass::colTradeAvailable(2), -1);
    for (const char* item : {"Ruby", "Pearl", "Glass Ball", "Box", "Cup"})
        TGlobalClass::setItemQty("Item Collection", item);
    // Row 0 fails for want of a Horn, so row 1 is the first complete one.
    EXPECT_EQ(TGlobalClass::colTradeAvailable(1), 1);
    EXPECT_EQ(TGlobalClass::colTradeAvailable(2), -1);  // three glass balls needed
    // One glass ball is already there, and two more make the three that the recipe asks for.
    TGlobalClass::setItemQty("Item Collection", "Glass Ball", 2);
    EXPECT_EQ(TGlobalClass::colTradeAvailable(2), 1);
    EXPECT_EQ(TGlobalClass::colTradeAvailable(3), -1);
}

TEST_F(TGlobalClassTest, total_stars_updates_the_profile_achievement_and_quests) {
    auto& stars = TPlayerData::state().sceneCurrentStars;
    stars.assign(15, 0);
    stars[0] = 5;
    stars[1] = 3;
    stars[14] = 2;
    std::map<int, int> quests;
    // The flag must be true, meaning that the amount replaces the counter. Adding it would count
    // the same stars again with each call.
    TGlobalClass::state().changeQuestCounter = [&](int id, int amount, bool set) {
        EXPECT_TRUE(set);
        quests[id] = amount;
    };
    EXPECT_EQ(TGlobalClass::getTotalStars(), 10);
    EXPECT_EQ(TPlayerData::state().totalStarGained, 10);
    EXPECT_EQ(TPlayerData::state().achievementCounter[Achievement::EXPLORER], 10);
    // The ten stars are 5 + 3 + 2 over the three scenes; the front gate quest gets the 3 of scene
    // 1 alone.
    EXPECT_EQ(quests, (std::map<int, int>{{QuestID::HO_STARS, 10}, {QuestID::FRONT_GATE_MASTERY, 3}}));

    TGlobalClass::state().changeQuestCounter = nullptr;  // until the quest manager exists
    // Without the hook the total is written straight into questCount, which needs to be long
    // enough for the quest's index.
    TPlayerData::state().questCount.assign(51, 0);
    TGlobalClass::getTotalStars();
    EXPECT_EQ(TPlayerData::state().questCount[QuestID::HO_STARS], 10);
}

TEST_F(TGlobalClassTest, desktop_switch_sets_the_desktop_tuning) {
    TGlobalClass::applyDesktop(true);
    const TGlobalClass::State& g = TGlobalClass::state();
    EXPECT_TRUE(g.desktopVersion);
    EXPECT_FALSE(g.EnablePurchaseCoins);
    EXPECT_FALSE(g.EnableCrossPromo);
    EXPECT_TRUE(g.EnableMoregamesBtn);
    EXPECT_DOUBLE_EQ(g.GetMaterialCooldown, 0.25);
    EXPECT_DOUBLE_EQ(g.FlowerHarvestCooldown, 1);
    EXPECT_DOUBLE_EQ(g.CleanAisleCooldown, 2);
    EXPECT_DOUBLE_EQ(g.EnergyRefillCooldown, 3);
    // applyDesktop leaves the starting cost of 10; setHOEnergyCost replaces it later from the
    // unlocked scenes.
    EXPECT_EQ(g.energyCost, 10);
}

}  // namespace
}  // namespace game::test
