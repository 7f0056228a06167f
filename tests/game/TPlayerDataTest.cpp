/*
 * Checks how the player's state gets its defaults, is saved and is read back, including from
 * damaged or odd data. TPlayerData keeps one shared state; save() and saveVariable() hand it to
 * the dataPlayer store, and a full save also writes the profile's backup file. The tests read it
 * back in three ways: revertSaves() loads again from the store, restart() goes through the disk,
 * and loseDatabase() followed by start() leaves only the backup. Apart from the field table and
 * slot checks, a profile must be created before the state is used.
 */
#include "game/TPlayerData.h"

#include "game/PlayerProfiles.h"
#include "game/QuestID.h"
#include "game/SaveFixture.h"
#include "game/TutorialID.h"
#include "game/managers/SaveBackup.h"
#include "game/managers/SaveStores.h"
#include "runtime/store/StoreDatabase.h"

#include <climits>

namespace game::test {
namespace {

class TPlayerDataTest : public SaveFixture {
protected:
    // An ASSERT that fails here ends only this helper, not the test that called it; the test is
    // marked as failed but runs on.
    void startWithProfile(const std::string& name = "Ann", bool desktop = false) {
        start(desktop);
        ASSERT_EQ(PlayerProfiles::create(name), PlayerProfiles::CreateResult::Created);
    }
    // One value of every kind, changed from its default.
    static void changeEveryKind() {
        // These changes live only in memory until the test saves them.
        TPlayerData::State& p = TPlayerData::state();
        p.totalCoins = 1234;                         // number with default
        p.currentLevelArcade = 17;                   // plain int
        p.survivalTimer = 12.75;                     // plain number
        p.relaxMode = true;                          // plain Boolean
        p.currentAmulet[3] = 5;                      // list of int
        // The value is too large for a 32-bit integer, so narrowing anywhere on the way to disk
        // and back would show.
        p.cooldowns[6] = 1767225600123.0;            // list of numbers
        p.tutorialShowed[TutorialID::MAP_1] = true;  // list of Booleans
        p.lastPlayedScenes = {4, 2};                 // list without fixed length
        p.lastPlayedWheel = 1767225600000.0;         // date
        // The default is -1 and not 0, so this field could not pass by being zeroed.
        p.lastNPCEvent = 3;
    }
    static void expectEveryKind() {
        const TPlayerData::State& p = TPlayerData::state();
        // The name is not set by changeEveryKind(); it comes from the default argument of
        // startWithProfile(), so this check fits only a profile called Ann.
        EXPECT_EQ(p.playerName, "Ann");
        EXPECT_EQ(p.totalCoins, 1234);
        EXPECT_EQ(p.currentLevelArcade, 17);
        EXPECT_DOUBLE_EQ(p.survivalTimer, 12.75);
        EXPECT_TRUE(p.relaxMode);
        EXPECT_EQ(p.currentAmulet[3], 5);
        EXPECT_DOUBLE_EQ(p.cooldowns[6], 1767225600123.0);
        EXPECT_TRUE(p.tutorialShowed[TutorialID::MAP_1]);
        EXPECT_EQ(p.lastPlayedScenes, (std::vector<int>{4, 2}));
        EXPECT_DOUBLE_EQ(p.lastPlayedWheel, 1767225600000.0);
        EXPECT_EQ(p.lastNPCEvent, 3);
    }
};

TEST_F(TPlayerDataTest, has_the_63_fields_in_one_table) {
    const auto& names = TPlayerData::fieldNames();
    EXPECT_EQ(names.size(), 63u);
    // Each listed name must lead to a value. An unknown name gives undefined, which callers can
    // test for.
    for (const std::string& n : names) EXPECT_FALSE(TPlayerData::fieldValue(n).isUndefined()) << n;
    EXPECT_TRUE(TPlayerData::fieldValue("noSuchField").isUndefined());
}

TEST_F(TPlayerDataTest, every_field_kind_round_trips_through_the_store) {
    startWithProfile();
    changeEveryKind();
    TPlayerData::save();
    // Without the restart the check would only see the values still in memory.
    restart();
    expectEveryKind();
}

// The typed form stores what the string form stores, for every field kind.
TEST_F(TPlayerDataTest, the_typed_save_round_trips_every_field_kind) {
    using S = TPlayerData::State;
    startWithProfile();
    changeEveryKind();
    TPlayerData::saveVariable(&S::totalCoins);
    TPlayerData::saveVariable(&S::currentLevelArcade);
    TPlayerData::saveVariable(&S::survivalTimer);
    TPlayerData::saveVariable(&S::relaxMode);
    TPlayerData::saveVariable(&S::currentAmulet);
    TPlayerData::saveVariable(&S::cooldowns);
    TPlayerData::saveVariable(&S::tutorialShowed);
    TPlayerData::saveVariable(&S::lastPlayedScenes);
    TPlayerData::saveVariable(&S::lastPlayedWheel);
    TPlayerData::saveVariable(&S::lastNPCEvent);
    TPlayerData::saveVariable(&S::playerName);
    // Writes the values out and stops the test if that fails, since the checks after the restart
    // would then mean nothing.
    ASSERT_TRUE(SaveStores::getInstance().dataPlayer.flush());
    // The store is asked by name for what was saved through a member pointer, so both forms must
    // lead to the same key and the same value.
    for (const char* name : {"totalCoins", "cooldowns", "tutorialShowed", "lastPlayedWheel", "playerName"})
        EXPECT_EQ(*SaveStores::getInstance().dataPlayer.getData(name), TPlayerData::fieldValue(name)) << name;
    restart();
    expectEveryKind();
}

TEST_F(TPlayerDataTest, every_field_kind_round_trips_through_the_backup_file) {
    startWithProfile();
    changeEveryKind();
    TPlayerData::save();
    ASSERT_TRUE(std::filesystem::exists(backup("player_0")));
    // With the database gone, start() can only rebuild the profile from its backup file. The name
    // check shows that the profile is also made the current one again.
    loseDatabase();
    start();
    ASSERT_EQ(TSaveData::currentName(), "Ann");
    expectEveryKind();
}

TEST_F(TPlayerDataTest, backup_reading_accepts_doubles_for_integers) {
    startWithProfile();
    TPlayerData::save();
    auto object = *SaveBackup::read(backup("player_0"));
    for (auto& [key, value] : object) {
        // The fraction is cut off, not rounded: 321.9 loads as 321.
        if (key == "totalCoins") value = rt::Value(321.9);
        // All 15 elements become doubles; the check below reads the last one, index 14, to show
        // that the whole list is converted.
        if (key == "sceneCurrentStars") value = rt::Value(rt::Value::Array(15, rt::Value(2.0)));
    }
    ASSERT_TRUE(SaveBackup::write(backup("player_0"), object));
    loseDatabase();
    start();
    EXPECT_EQ(TPlayerData::state().totalCoins, 321);
    EXPECT_EQ(TPlayerData::state().sceneCurrentStars[14], 2);
}

// One row of the defaults test. The coins value is expected for gems, lumber, brick and nails too,
// and unlockedScenes is how many scenes are open, not an index.
struct DefaultsCase {
    const char* what;
    std::string name;
    bool desktop;
    int coins;
    std::vector<int> amulets;
    int unlockedScenes;
    int levelAfterLoad;  // currentLevelArcade once the profile is loaded again
};

// GoogleTest finds this by overload and prints the label of the case instead of its raw bytes.
void PrintTo(const DefaultsCase& c, std::ostream* os) { *os << c.what; }

class TPlayerDataDefaults : public TPlayerDataTest, public ::testing::WithParamInterface<DefaultsCase> {};

TEST_P(TPlayerDataDefaults, new_profile_starts_with_the_defaults) {
    const DefaultsCase& c = GetParam();
    startWithProfile(c.name, c.desktop);
    const TPlayerData::State& p = TPlayerData::state();
    EXPECT_EQ(p.totalCoins, c.coins) << c.what;
    EXPECT_EQ(p.totalGems, c.coins);
    EXPECT_EQ(p.totalLumber, c.coins);
    EXPECT_EQ(p.totalBrick, c.coins);
    EXPECT_EQ(p.totalNail, c.coins);
    EXPECT_EQ(p.currentAmulet, c.amulets) << c.what;
    // The count and the check of scene 0 belong together: with a count of 1, they prove that the
    // first scene is the open one.
    EXPECT_EQ(std::count(p.sceneUnlocked.begin(), p.sceneUnlocked.end(), true), c.unlockedScenes);
    EXPECT_TRUE(p.sceneUnlocked[0]);
    EXPECT_EQ(p.playerLevel, 1);
    EXPECT_EQ(p.energy, 100);
    EXPECT_EQ(p.maxEnergy, 100);
    EXPECT_EQ(p.lastNPCEvent, -1);
    EXPECT_EQ(p.currentLevelArcade, 0);  // the debug rules apply from the next load
    EXPECT_EQ(p.achievementCounter, std::vector<int>(12, 0));
    EXPECT_EQ(p.decorItemBought, std::vector<int>(20, 0));
    EXPECT_EQ(p.itemsCollected, std::vector<int>(51, 0));
    EXPECT_EQ(p.cooldowns, std::vector<double>(8, 0));
    EXPECT_EQ(p.unlockedExtras, std::vector<bool>(8, false));
    EXPECT_EQ(p.tutorialShowed, std::vector<bool>(20, false));
    EXPECT_TRUE(p.questState.empty());
    EXPECT_DOUBLE_EQ(p.lastPlayedWheel, TPlayerData::defaultDate());
    EXPECT_DOUBLE_EQ(p.lastEnergyRefill, TPlayerData::defaultDate());

    // Loading again applies the rules that creation left out. In the short-waits case the level
    // goes from 0 to 30 here, while in the other cases it stays 0.
    TPlayerData::revertSaves();
    EXPECT_EQ(TPlayerData::state().currentLevelArcade, c.levelAfterLoad) << c.what;
}

// The platforms differ at three places: index 2 holds 10 on mobile and 40 on desktop, and indexes
// 3 and 4 hold 2 on desktop only.
const std::vector<int> kMobileAmulets{0, 0, 10, 0, 0, 0, 0, 0, 0, 0, 0, 0};
const std::vector<int> kDesktopAmulets{0, 0, 40, 2, 2, 0, 0, 0, 0, 0, 0, 0};

// The profile name alone selects the debug defaults, and its case must match exactly: the last row
// spells one of the names in lower case and gets the plain mobile values. Both debug names get 99
// of each amulet whatever the platform.
INSTANTIATE_TEST_SUITE_P(
    Cases, TPlayerDataDefaults,
    ::testing::Values(DefaultsCase{"mobile", "Ann", false, 0, kMobileAmulets, 1, 0},
                      DefaultsCase{"desktop", "Ann", true, 0, kDesktopAmulets, 1, 0},
                      DefaultsCase{"short-waits debug", "GrAbEvErY", false, 9999999, std::vector<int>(12, 99), 15, 30},
                      DefaultsCase{"cheat-targets debug", "PaNtHeRkItEs", true, 9999999, std::vector<int>(12, 99), 15,
                                   0},
                      DefaultsCase{"names are case-sensitive", "grabevery", false, 0, kMobileAmulets, 1, 0}));

TEST_F(TPlayerDataTest, revert_drops_only_what_was_not_given_to_the_store) {
    startWithProfile();
    TPlayerData::State& p = TPlayerData::state();
    p.totalCoins = 100;
    TPlayerData::saveVariable("totalCoins");  // given to the store, not written
    p.totalCoins = 150;                       // won in the level, never stored
    p.totalGems = 9;
    p.lastEnergyRefill = 1767225601000.0;  // a date changed in place
    TPlayerData::revertSaves();
    EXPECT_EQ(TPlayerData::state().totalCoins, 100);
    EXPECT_EQ(TPlayerData::state().totalGems, 0);
    // The date survives although it was never saved by the test, while the gems changed beside it
    // are lost. Loading must therefore keep a changed date before it reads the store.
    EXPECT_DOUBLE_EQ(TPlayerData::state().lastEnergyRefill, 1767225601000.0);

    restart();  // what load wrote first is on disk
    EXPECT_EQ(TPlayerData::state().totalCoins, 100);
    EXPECT_DOUBLE_EQ(TPlayerData::state().lastEnergyRefill, 1767225601000.0);
}

// The profile backup is what brings a profile back when the database is lost: it is
// written at creation and at every full save, whatever the time since the last one.
TEST_F(TPlayerDataTest, profile_backup_is_written_at_creation_and_every_full_save) {
    startWithProfile("Ann");
    ASSERT_TRUE(std::filesystem::exists(backup("player_0")));
    // Bob gets the second slot and becomes the current profile, so the saves below go to player_1.
    ASSERT_EQ(PlayerProfiles::create("Bob"), PlayerProfiles::CreateResult::Created);
    ASSERT_TRUE(std::filesystem::exists(backup("player_1")));
    for (int coins : {10, 20, 30}) {
        // Only one second passes between saves, so a backup limited to longer intervals would
        // still hold the old coins.
        m_nowMs += 1000;
        TPlayerData::state().totalCoins = coins;
        TPlayerData::save();
        auto object = SaveBackup::read(backup("player_1"));
        ASSERT_TRUE(object);
        for (const auto& [key, value] : *object)
            if (key == "totalCoins") {
                EXPECT_EQ(value.toInt(), coins);
            }
    }
}

TEST_F(TPlayerDataTest, load_pads_quest_counters_and_clears_the_session_counter) {
    startWithProfile();
    // Stores the counters, loads them again and returns what loading made of them.
    auto db = [&](std::vector<int> counters) {
        TPlayerData::state().questCount = std::move(counters);
        TPlayerData::saveVariable("questCount");
        TPlayerData::revertSaves();
        return TPlayerData::state().questCount;
    };
    // Forty entries fill indexes 0 to 39. Loading keeps those and extends the list to 51, with 0
    // for an ordinary counter and INT_MAX for a timed one.
    std::vector<int> forty(40, 3);
    std::vector<int> got = db(forty);
    ASSERT_EQ(got.size(), 51u);
    EXPECT_EQ(got[39], 3);
    EXPECT_EQ(got[QuestID::ANAGRAM_TIMED], INT_MAX);
    for (int k = 41; k <= 50; ++k) EXPECT_EQ(got[static_cast<std::size_t>(k)], 0) << k;

    // With an empty list every entry comes from the padding, so exactly the two timed quests hold
    // INT_MAX.
    got = db({});
    ASSERT_EQ(got.size(), 51u);
    EXPECT_EQ(got[QuestID::HO_TIMED], INT_MAX);
    EXPECT_EQ(got[QuestID::ANAGRAM_TIMED], INT_MAX);
    EXPECT_EQ(std::count(got.begin(), got.end(), INT_MAX), 2);

    // A list of full length needs no padding; the single-session counter is still set to 0, while
    // the found counter keeps its 5.
    std::vector<int> full(51, 5);
    got = db(full);
    EXPECT_EQ(got[QuestID::HO_SINGLE_SESSION], 0);
    EXPECT_EQ(got[QuestID::HO_FOUND], 5);
}

TEST_F(TPlayerDataTest, load_shows_the_three_mode_tutorials_again) {
    startWithProfile();
    TPlayerData::State& p = TPlayerData::state();
    // Every flag is set and saved first, so a flag that is false afterwards was cleared by
    // loading. The loop also checks that no other flag is touched.
    p.tutorialShowed.assign(20, true);
    TPlayerData::save();
    TPlayerData::revertSaves();
    for (int id = 0; id < 20; ++id) {
        bool cleared =
            id == TutorialID::HO_ANAGRAM || id == TutorialID::HO_HALFBAKED || id == TutorialID::HO_MEMORYFLASH;
        EXPECT_EQ(TPlayerData::state().tutorialShowed[static_cast<std::size_t>(id)], !cleared) << id;
    }
}

TEST_F(TPlayerDataTest, wrong_kinds_and_short_lists_in_a_store_fall_back_safely) {
    startWithProfile();
    SaveManager& store = SaveStores::getInstance().dataPlayer;
    // Values set here reach the store but not the state; revertSaves() below makes the loader read
    // them.
    store.setData("sceneUnlocked", rt::Value("not a list"));
    store.setData("lastPlayedWheel", rt::Value(5.0));
    // A list that is too short keeps what it has and takes the rest from the defaults: 7 replaces
    // index 0, and index 2 still gets the mobile default of 10.
    store.setData("currentAmulet", rt::Value(rt::Value::Array{rt::Value(static_cast<int32_t>(7))}));
    store.setData("totalCoins", rt::Value(false));
    // The default energy is 100, so a loader that took 0 for a missing value would refill it.
    store.setData("energy", rt::Value(static_cast<int32_t>(0)));  // 0 is used unchanged
    // Plain fields and list elements read by the field's type.
    store.setData("relaxMode", rt::Value(static_cast<int32_t>(1)));
    store.setData("betterFlashlight", rt::Value(0.0));
    store.setData("currentLevelArcade", rt::Value(true));
    // Text is read as a number with the spaces around it ignored, so this gives 12, while text
    // that is no number gives 0.
    store.setData("honeyLevel", rt::Value(" 12 "));
    store.setData("fireworkLevel", rt::Value("many"));
    store.setData("survivalTimer", rt::Value("42.5"));
    // Elements become Booleans by their own value: 1 and 2.5 are true, 0.0 and the empty text are
    // false. The four missing ones are filled with false to reach 8.
    store.setData("unlockedExtras", rt::Value(rt::Value::Array{rt::Value(static_cast<int32_t>(1)), rt::Value(0.0),
                                                               rt::Value(2.5), rt::Value("")}));
    // Becomes 3, 1 and 4. This list has no fixed length, so it stays at three elements.
    store.setData("lastPlayedScenes", rt::Value(rt::Value::Array{rt::Value(3.9), rt::Value(true), rt::Value("4")}));
    TPlayerData::revertSaves();
    const TPlayerData::State& p = TPlayerData::state();
    EXPECT_EQ(p.sceneUnlocked.size(), 15u);
    EXPECT_TRUE(p.sceneUnlocked[0]);
    // A plain number is not accepted as a date, so 5.0 gives way to the default date.
    EXPECT_DOUBLE_EQ(p.lastPlayedWheel, TPlayerData::defaultDate());
    EXPECT_EQ(p.currentAmulet, (std::vector<int>{7, 0, 10, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(p.totalCoins, 0);
    EXPECT_EQ(p.energy, 0);
    EXPECT_TRUE(p.relaxMode);
    EXPECT_FALSE(p.betterFlashlight);
    EXPECT_EQ(p.currentLevelArcade, 1);
    EXPECT_EQ(p.honeyLevel, 12);
    EXPECT_EQ(p.fireworkLevel, 0);
    EXPECT_DOUBLE_EQ(p.survivalTimer, 42.5);
    EXPECT_EQ(p.unlockedExtras, (std::vector<bool>{true, false, true, false, false, false, false, false}));
    EXPECT_EQ(p.lastPlayedScenes, (std::vector<int>{3, 1, 4}));
}

// Tries the nearest slot on each side of the range. A refused load must also leave the store
// without an open object, so no profile is created first.
TEST_F(TPlayerDataTest, load_refuses_a_slot_outside_0_to_4) {
    start();
    EXPECT_FALSE(TPlayerData::load(5));
    EXPECT_FALSE(TPlayerData::load(-1));
    EXPECT_EQ(SaveStores::getInstance().dataPlayer.so(), nullptr);
}

}  // namespace
}  // namespace game::test
