#include "game/PlayerProfiles.h"

#include "SaveFixture.h"
#include "game/managers/SaveBackup.h"
#include "runtime/store/StoreDatabase.h"

#include <csignal>
#include <cstring>
#include <fstream>
#include <sys/wait.h>
#include <unistd.h>

namespace game::test {
namespace {

using PlayerProfilesTest = SaveFixture;
using Result = PlayerProfiles::CreateResult;

TEST_F(PlayerProfilesTest, names_are_checked_and_trimmed) {
    EXPECT_EQ(PlayerProfiles::checkName("  Ann Lee "), "Ann Lee");
    EXPECT_EQ(PlayerProfiles::checkName("abcdefghijklmno"), "abcdefghijklmno");
    for (const char* bad : {"", "   ", "abcdefghijklmnop", "../player_1", "Ann;DROP", "Zoë"})
        EXPECT_EQ(PlayerProfiles::checkName(bad), "") << bad;
}

TEST_F(PlayerProfilesTest, create_takes_the_smallest_free_slot) {
    start();
    for (const char* n : {"A", "B", "C", "D"}) ASSERT_EQ(PlayerProfiles::create(n), Result::Created);
    ASSERT_TRUE(PlayerProfiles::remove(2));  // slots 0, 1, 3 remain
    ASSERT_EQ(PlayerProfiles::create("E"), Result::Created);
    EXPECT_EQ(TSaveData::state().playerIndexes, (std::vector<int>{0, 1, 3, 2}));
    EXPECT_EQ(TSaveData::state().lastPlayer, 4);
    EXPECT_EQ(TPlayerData::state().playerName, "E");

    ASSERT_TRUE(PlayerProfiles::remove(0));
    ASSERT_TRUE(PlayerProfiles::remove(2));  // slots 1, 3 remain
    ASSERT_EQ(PlayerProfiles::create("F"), Result::Created);
    EXPECT_EQ(TSaveData::state().playerIndexes, (std::vector<int>{1, 3, 0}));
}

TEST_F(PlayerProfilesTest, create_refuses_a_taken_name_a_sixth_profile_and_a_bad_name) {
    start();
    for (const char* n : {"A", "B", "C", "D", "E"}) ASSERT_EQ(PlayerProfiles::create(n), Result::Created);
    EXPECT_EQ(PlayerProfiles::create("C"), Result::SameName);
    EXPECT_EQ(PlayerProfiles::create("F"), Result::Full);
    ASSERT_TRUE(PlayerProfiles::remove(0));
    EXPECT_EQ(PlayerProfiles::create("bad/name"), Result::BadName);
    EXPECT_EQ(TSaveData::state().playerNames.size(), 4u);
}

TEST_F(PlayerProfilesTest, create_clears_what_a_lost_profile_left_in_the_slot) {
    start();
    ASSERT_EQ(PlayerProfiles::create("Old"), Result::Created);
    TPlayerData::state().totalCoins = 777;
    TPlayerData::save();
    // The universal save forgot the profile, its store and backup stayed behind.
    TSaveData::state().playerNames.clear();
    TSaveData::state().playerIndexes.clear();
    TSaveData::state().lastPlayer = 0;
    TSaveData::save();
    restart();
    ASSERT_EQ(PlayerProfiles::create("New"), Result::Created);
    EXPECT_EQ(TSaveData::currentSlot(), 0);
    EXPECT_EQ(TPlayerData::state().totalCoins, 0);
    EXPECT_FALSE(std::filesystem::exists(backup("player_0")));
}

TEST_F(PlayerProfilesTest, created_profile_survives_a_kill_right_after) {
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        start();
        bool ok = PlayerProfiles::create("Kim") == Result::Created;
        if (!ok) _exit(3);
        kill(getpid(), SIGKILL);
        _exit(4);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << status;

    start();
    EXPECT_EQ(TSaveData::state().playerNames, std::vector<std::string>{"Kim"});
    EXPECT_EQ(TPlayerData::state().playerName, "Kim");
    auto db = rt::StoreDatabase::open(databaseFile());
    auto name = db->store(TPlayerData::storeName(0)).get("playerName");
    ASSERT_TRUE(name);
    EXPECT_EQ(name->toString(), "Kim");
}

TEST_F(PlayerProfilesTest, choose_loads_the_profile_of_that_row) {
    start();
    ASSERT_EQ(PlayerProfiles::create("A"), Result::Created);
    TPlayerData::state().totalCoins = 11;
    TPlayerData::save();
    ASSERT_EQ(PlayerProfiles::create("B"), Result::Created);
    EXPECT_EQ(TPlayerData::state().totalCoins, 0);
    ASSERT_TRUE(PlayerProfiles::choose(0));
    EXPECT_EQ(TSaveData::state().lastPlayer, 1);
    EXPECT_EQ(TPlayerData::state().totalCoins, 11);
    EXPECT_FALSE(PlayerProfiles::choose(2));
    EXPECT_FALSE(PlayerProfiles::choose(-1));
    restart();
    EXPECT_EQ(TPlayerData::state().playerName, "A");
}

TEST_F(PlayerProfilesTest, start_anew_keeps_only_the_name) {
    start();
    ASSERT_EQ(PlayerProfiles::create("A"), Result::Created);
    TPlayerData::State& p = TPlayerData::state();
    p.totalCoins = 500;
    p.lastEnergyRefill = 1767225600000.0;
    TPlayerData::save();
    ASSERT_TRUE(std::filesystem::exists(backup("player_0")));
    ASSERT_TRUE(PlayerProfiles::startAnew());
    EXPECT_EQ(TPlayerData::state().playerName, "A");
    EXPECT_EQ(TPlayerData::state().totalCoins, 0);
    EXPECT_DOUBLE_EQ(TPlayerData::state().lastEnergyRefill, TPlayerData::defaultDate());
    EXPECT_FALSE(std::filesystem::exists(backup("player_0")));
    restart();
    EXPECT_EQ(TPlayerData::state().playerName, "A");
    EXPECT_EQ(TPlayerData::state().totalCoins, 0);
}

TEST_F(PlayerProfilesTest, delete_before_the_current_profile_moves_it_up) {
    start();
    for (const char* n : {"A", "B", "C"}) ASSERT_EQ(PlayerProfiles::create(n), Result::Created);
    TPlayerData::save();
    ASSERT_TRUE(std::filesystem::exists(backup("player_2")));
    ASSERT_TRUE(PlayerProfiles::remove(0));
    EXPECT_EQ(TSaveData::state().lastPlayer, 2);
    EXPECT_EQ(TSaveData::currentName(), "C");
    EXPECT_EQ(Global::getInstance().dataPlayer.so()->name(), TPlayerData::storeName(2));

    ASSERT_TRUE(PlayerProfiles::remove(1));  // the current one
    EXPECT_EQ(TSaveData::state().lastPlayer, 0);
    EXPECT_FALSE(std::filesystem::exists(backup("player_2")));
    restart();
    EXPECT_EQ(TSaveData::state().playerNames, std::vector<std::string>{"B"});
    EXPECT_EQ(TSaveData::state().lastPlayer, 0);
    auto db = rt::StoreDatabase::open(databaseFile());
    EXPECT_EQ(db->store(TPlayerData::storeName(0)).size(), 0u);
}

TEST_F(PlayerProfilesTest, pictures_are_deleted_only_for_names_that_pass_the_rule) {
    start();
    const auto picture = [&](const std::string& name) { return storage() / ("picture_" + name + ".jpg"); };
    // Outside the private folder, where an unchecked name would lead.
    const auto outside = storage().parent_path() / "picture_x.jpg";
    for (const auto& f : {picture("Ann"), picture("Bob"), outside}) std::ofstream(f) << "jpg";
    std::filesystem::create_symlink(outside, picture("Link"));

    for (const char* bad : {"../picture_x", "a/b", "Ann?", "abcdefghijklmnop", " Ann", ""})
        PlayerProfiles::deletePicture(std::string(bad, std::strlen(bad)));
    PlayerProfiles::deletePicture(std::string("Ann\0", 4));
    PlayerProfiles::deletePicture("Link");  // a link is not a picture of ours
    EXPECT_TRUE(std::filesystem::exists(picture("Ann")));
    EXPECT_TRUE(std::filesystem::exists(outside));
    EXPECT_TRUE(std::filesystem::is_symlink(picture("Link")));

    // A deletion and a new game take the profile's own picture with them.
    ASSERT_EQ(PlayerProfiles::create("Ann"), Result::Created);
    ASSERT_EQ(PlayerProfiles::create("Bob"), Result::Created);
    ASSERT_TRUE(PlayerProfiles::startAnew());
    EXPECT_FALSE(std::filesystem::exists(picture("Bob")));
    ASSERT_TRUE(PlayerProfiles::remove(0));
    EXPECT_FALSE(std::filesystem::exists(picture("Ann")));
    EXPECT_TRUE(std::filesystem::exists(outside));
}

TEST_F(PlayerProfilesTest, deleting_the_current_profile_leaves_nothing_to_write_into_its_slot) {
    start();
    ASSERT_EQ(PlayerProfiles::create("A"), Result::Created);
    TPlayerData::state().totalCoins = 900;
    ASSERT_TRUE(PlayerProfiles::remove(0));
    EXPECT_EQ(TPlayerData::state().playerName, "");
    EXPECT_EQ(TPlayerData::state().totalCoins, 0);
    // A later write of the fields goes nowhere.
    TPlayerData::state().totalCoins = 5;
    TPlayerData::save();
    restart();
    auto db = rt::StoreDatabase::open(databaseFile());
    EXPECT_EQ(db->store(TPlayerData::storeName(0)).size(), 0u);
    EXPECT_TRUE(TSaveData::state().playerNames.empty());
}

}  // namespace
}  // namespace game::test
