/*
 * Runs the profile operations (create, choose, startAnew, remove) against real files in a
 * temporary folder and compares three places: the state in memory, the SQLite database and the
 * backup files beside it. A restart drops the memory and loads again from the files, so what is
 * checked after it has really been stored. A profile has a row, its zero-based place in the list,
 * and a slot, which names its store and backup; playerIndexes maps row to slot. lastPlayer is the
 * current row plus one, and 0 means that no profile is current.
 */
#include "game/PlayerProfiles.h"

#include "game/SaveFixture.h"
#include "game/managers/SaveBackup.h"
#include "game/managers/SaveStores.h"
#include "runtime/store/StoreDatabase.h"

#include <sqlite3.h>
#include <sys/stat.h>

#include <sys/wait.h>
#include <unistd.h>
#include <csignal>
#include <fstream>
#include <functional>

namespace game::test {
namespace {

using PlayerProfilesTest = SaveFixture;
using Result = PlayerProfiles::CreateResult;

// An empty result means the name is refused. Fifteen characters pass and sixteen do not; outer
// spaces are cut off before the check, while an inner one stays. The last bad name fails on its
// non-ASCII letter.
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
    // New profiles go to the end of the list whatever slot they get: E is row 3 but lives in slot
    // 2. That is why lastPlayer is 4 here, the row plus one, and not 3, the slot plus one.
    EXPECT_EQ(TSaveData::state().playerIndexes, (std::vector<int>{0, 1, 3, 2}));
    EXPECT_EQ(TSaveData::state().lastPlayer, 4);
    EXPECT_EQ(TPlayerData::state().playerName, "E");

    ASSERT_TRUE(PlayerProfiles::remove(0));
    // The argument is a row, not a slot. The rows are now B, D, E in slots 1, 3, 2, so row 2 is E
    // and slot 2 becomes free again. Slots 0 and 2 are then both open, and F gets the smaller.
    ASSERT_TRUE(PlayerProfiles::remove(2));  // slots 1, 3 remain
    ASSERT_EQ(PlayerProfiles::create("F"), Result::Created);
    EXPECT_EQ(TSaveData::state().playerIndexes, (std::vector<int>{1, 3, 0}));
}

TEST_F(PlayerProfilesTest, create_refuses_a_taken_name_a_sixth_profile_and_a_bad_name) {
    start();
    for (const char* n : {"A", "B", "C", "D", "E"}) ASSERT_EQ(PlayerProfiles::create(n), Result::Created);
    // With five profiles the list is full, yet a taken name is still reported as SameName, so the
    // name comparison comes before the count.
    EXPECT_EQ(PlayerProfiles::create("C"), Result::SameName);
    EXPECT_EQ(PlayerProfiles::create("F"), Result::Full);
    // Frees a place first, so that BadName below cannot be mistaken for a full list.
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
    // Names and slots are parallel lists and have to be cleared together, with lastPlayer at 0 to
    // match the empty list.
    TSaveData::state().playerIndexes.clear();
    TSaveData::state().lastPlayer = 0;
    TSaveData::save();
    restart();
    ASSERT_EQ(PlayerProfiles::create("New"), Result::Created);
    EXPECT_EQ(TSaveData::currentSlot(), 0);
    EXPECT_EQ(TPlayerData::state().totalCoins, 0);
    // The slot's backup is the new profile's now.
    auto fresh = SaveBackup::read(backup("player_0"));
    ASSERT_TRUE(fresh);
    // A backup reads back as key and value pairs, so the two fields of interest are picked out by
    // walking through it.
    for (const auto& [key, value] : *fresh) {
        if (key == "playerName") {
            EXPECT_EQ(value.toString(), "New");
        }
        if (key == "totalCoins") {
            EXPECT_EQ(value.toInt(), 0);
        }
    }
}

TEST_F(PlayerProfilesTest, created_profile_survives_a_kill_right_after) {
    // The fork comes before start(), so parent and child each open the database themselves; an
    // SQLite connection must not be carried across a fork.
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        start();
        bool ok = PlayerProfiles::create("Kim") == Result::Created;
        // The child leaves through _exit, which skips the fixture's TearDown; running it here
        // would delete the folder that the parent still has to inspect. A gtest assertion would
        // not end the child, hence the exit codes.
        if (!ok) _exit(3);
        // SIGKILL cannot be caught, so no destructor, exit handler or late flush runs. What the
        // parent finds was written before create returned.
        kill(getpid(), SIGKILL);
        _exit(4);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    // An ordinary exit with 3 or 4 fails here, and the printed status tells which of them it was.
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << status;

    start();
    EXPECT_EQ(TSaveData::state().playerNames, std::vector<std::string>{"Kim"});
    EXPECT_EQ(TPlayerData::state().playerName, "Kim");
    // Reads the row from the database itself, because the state in memory could also have been
    // filled from a backup.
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
    // Row 0 is A, so lastPlayer becomes 1 and the 11 coins saved before B was created come back. B
    // began with 0 coins, which shows that A's values did not leak into it.
    ASSERT_TRUE(PlayerProfiles::choose(0));
    EXPECT_EQ(TSaveData::state().lastPlayer, 1);
    EXPECT_EQ(TPlayerData::state().totalCoins, 11);
    // With two profiles the valid rows are 0 and 1. The first refused value is one past the end,
    // the second is below zero, and A stays current after both.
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
    // Makes sure a backup with the 500 coins exists before the new game, so that the 0 found later
    // proves it was rewritten.
    ASSERT_TRUE(std::filesystem::exists(backup("player_0")));
    ASSERT_TRUE(PlayerProfiles::startAnew());
    EXPECT_EQ(TPlayerData::state().playerName, "A");
    EXPECT_EQ(TPlayerData::state().totalCoins, 0);
    // The refill date goes back to defaultDate(), the value of a new profile, and the name is the
    // one field checked here that survives.
    EXPECT_DOUBLE_EQ(TPlayerData::state().lastEnergyRefill, TPlayerData::defaultDate());
    // The backup holds the new game at once, not the one before it.
    auto fresh = SaveBackup::read(backup("player_0"));
    ASSERT_TRUE(fresh);
    for (const auto& [key, value] : *fresh) {
        if (key == "playerName") {
            EXPECT_EQ(value.toString(), "A");
        }
        if (key == "totalCoins") {
            EXPECT_EQ(value.toInt(), 0);
        }
    }
    restart();
    EXPECT_EQ(TPlayerData::state().playerName, "A");
    EXPECT_EQ(TPlayerData::state().totalCoins, 0);
}

TEST_F(PlayerProfilesTest, delete_before_the_current_profile_moves_it_up) {
    start();
    for (const char* n : {"A", "B", "C"}) ASSERT_EQ(PlayerProfiles::create(n), Result::Created);
    TPlayerData::save();
    ASSERT_TRUE(std::filesystem::exists(backup("player_2")));
    // C is current in row 2, with lastPlayer 3. Removing row 0 moves C up to row 1, so lastPlayer
    // drops to 2, but C keeps slot 2 and its open store. Renumbering slots along with rows would
    // attach C to another profile's data.
    ASSERT_TRUE(PlayerProfiles::remove(0));
    EXPECT_EQ(TSaveData::state().lastPlayer, 2);
    EXPECT_EQ(TSaveData::currentName(), "C");
    EXPECT_EQ(SaveStores::getInstance().dataPlayer.so()->name(), TPlayerData::storeName(2));

    ASSERT_TRUE(PlayerProfiles::remove(1));  // the current one
    // Deleting the current profile does not select a neighbour: lastPlayer is 0 although B is
    // still in the list, and it stays 0 after the restart.
    EXPECT_EQ(TSaveData::state().lastPlayer, 0);
    EXPECT_FALSE(std::filesystem::exists(backup("player_2")));
    restart();
    EXPECT_EQ(TSaveData::state().playerNames, std::vector<std::string>{"B"});
    EXPECT_EQ(TSaveData::state().lastPlayer, 0);
    auto db = rt::StoreDatabase::open(databaseFile());
    EXPECT_EQ(db->store(TPlayerData::storeName(0)).size(), 0u);
}

// Runs SQL on the database file while no game has it open.
void onDatabase(const std::filesystem::path& file, const char* sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    // One sqlite3_exec call runs several statements separated by semicolons, which the case that
    // drops and recreates the table relies on. The file has to be free, as another open connection
    // could hold a lock.
    EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sql << ": " << sqlite3_errmsg(db);
    sqlite3_close(db);
}

// What a play leaves in a profile, and what must come back.
struct Progress {
    int coins, level, score, stars;
};

// Writes the progress into the current profile, so the caller must have created or chosen the
// right one before. Only scene 0 is played, so the total of stars equals the stars of that scene.
void play(const Progress& p) {
    TPlayerData::State& s = TPlayerData::state();
    s.totalCoins = p.coins;
    s.playerLevel = p.level;
    s.sceneBestScore[0] = p.score;
    s.sceneCurrentScore[0] = p.score;
    s.sceneCurrentStars[0] = p.stars;
    s.totalStarGained = p.stars;
    ASSERT_TRUE(TPlayerData::save());
}

// Compares the profile that is loaded now; call it after a restart or a choose.
void expectProgress(const std::string& name, const Progress& p) {
    const TPlayerData::State& s = TPlayerData::state();
    EXPECT_EQ(s.playerName, name);
    EXPECT_EQ(s.totalCoins, p.coins) << name;
    EXPECT_EQ(s.playerLevel, p.level) << name;
    EXPECT_EQ(s.sceneBestScore[0], p.score) << name;
    EXPECT_EQ(s.sceneCurrentScore[0], p.score) << name;
    EXPECT_EQ(s.sceneCurrentStars[0], p.stars) << name;
    EXPECT_EQ(s.totalStarGained, p.stars) << name;
}

// Whatever happened to the database, the backups beside it bring back every profile of the
// run, named and with its progress: they are written whole by every profile operation and
// every full save, a restore puts every profile's store back, and the next run has it all
// from the database even without the backups.
TEST_F(PlayerProfilesTest, a_broken_database_beside_good_backups_brings_every_profile_back) {
    using Path = const std::filesystem::path&;
    // The bytes look random but are the same in each run, so a failure can be repeated. They start
    // 0, 138, 25: 7919 leaves 138 when divided by 251, and twice that leaves 25.
    const auto junk = [](Path f, std::size_t n) {
        std::vector<std::uint8_t> bytes(n);
        for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<std::uint8_t>(i * 7919 % 251);
        writeBytes(f, bytes);
    };
    struct Case {
        const char* name;
        // Damages the stopped game's storage; `before` is the database as it was before the
        // plays (the same folder), `universal` the universal backup.
        std::function<void(Path db, Path before, Path universal)> damage;
        // Rows that leave this member out get true.
        bool keepsCurrent = true;  // false: the current profile cannot be told any more
    } cases[] = {
        {"deleted", [](Path db, Path, Path) { std::filesystem::remove(db); }},
        {"random bytes", [&](Path db, Path, Path) { junk(db, 20000); }},
        {"zero bytes", [](Path db, Path, Path) { std::filesystem::resize_file(db, 0); }},
        {"cut in half",
         [](Path db, Path, Path) { std::filesystem::resize_file(db, std::filesystem::file_size(db) / 2); }},
        {"header only", [](Path db, Path, Path) { std::filesystem::resize_file(db, 100); }},
        {"garbage after the header",
         [&](Path db, Path, Path) {
             // The first 100 bytes are SQLite's file header and stay intact, so the file still
             // presents itself as a database while its pages are unreadable. Byte 100 becomes 28,
             // the low eight bits of 3100.
             auto bytes = readBytes(db);
             for (std::size_t i = 100; i < bytes.size(); ++i) bytes[i] = static_cast<std::uint8_t>(i * 31);
             writeBytes(db, bytes);
         }},
        {"a folder",
         [](Path db, Path, Path) {
             std::filesystem::remove(db);
             // The entry inside makes the folder non-empty, so a plain remove of the database path
             // would fail and the recovery has to clear the whole tree.
             std::filesystem::create_directories(db / "x");
         }},
        {"a link to a device",
         [](Path db, Path, Path) {
             std::filesystem::remove(db);
             // Opening such a link succeeds, but reads give nothing and writes vanish, so a
             // successful open does not show that data will be kept.
             std::filesystem::create_symlink("/dev/null", db);
         }},
        {"a link to nothing",
         [](Path db, Path, Path) {
             std::filesystem::remove(db);
             // A check that follows links reports that nothing exists here, although the name is
             // taken.
             std::filesystem::create_symlink(db.parent_path() / "nowhere", db);
         }},
        {"a fifo",
         [](Path db, Path, Path) {
             std::filesystem::remove(db);
             // Opening a fifo for reading normally blocks until a writer appears, so a start-up
             // that opened the path without looking at its type could hang.
             ASSERT_EQ(mkfifo(db.c_str(), 0600), 0);
         }},
        {"its table dropped", [](Path db, Path, Path) { onDatabase(db, "DROP TABLE kv"); }},
        {"its table reshaped",
         [](Path db, Path, Path) { onDatabase(db, "DROP TABLE kv; CREATE TABLE kv (a INTEGER)"); }},
        {"every row deleted", [](Path db, Path, Path) { onDatabase(db, "DELETE FROM kv"); }},
        {"the profile list's rows deleted",
         [](Path db, Path, Path) { onDatabase(db, "DELETE FROM kv WHERE store NOT LIKE '%_player_%'"); }},
        {"the profiles' rows deleted",
         [](Path db, Path, Path) { onDatabase(db, "DELETE FROM kv WHERE store LIKE '%_player_%'"); }},
        {"some fields' rows deleted",
         [](Path db, Path, Path) {
             // The kv table holds the rows of the list and of both profiles, so this one statement
             // damages all three stores. Their other rows stay readable, and the loss shows only
             // field by field.
             onDatabase(db, "DELETE FROM kv WHERE key IN ('totalCoins', 'sceneBestScore', 'playerIndexes')");
         }},
        {"values that do not decode", [](Path db, Path, Path) { onDatabase(db, "UPDATE kv SET value = x'0907'"); }},
        {"values of the wrong kind",
         [](Path db, Path, Path) {
             // The rows are still there under the right keys, so finding a key is not enough; the
             // kind of its value has to fit too.
             onDatabase(db,
                        "UPDATE kv SET value = x'0607416e6e' WHERE key IN ('totalCoins', 'playerLevel', "
                        "'sceneBestScore', 'sceneCurrentStars', 'playerNames')");
         }},
        {"an older copy",
         [](Path db, Path before, Path) {
             // The copy is a healthy database with both profiles but none of their progress, so
             // the newer backups have to win over it. The old file is removed first because
             // copy_file reports an error when the target exists.
             std::filesystem::remove(db);
             std::filesystem::copy_file(before, db);
         }},
        {"slots out of range",
         [](Path db, Path, Path) {
             onDatabase(db, "UPDATE kv SET value = x'0905010409' WHERE key = 'playerIndexes'");
         }},
        {"current profile out of range",
         [](Path db, Path, Path) { onDatabase(db, "UPDATE kv SET value = x'0463' WHERE key = 'lastPlayer'"); }, false},
        {"deleted with the universal backup",
         [](Path db, Path, Path universal) {
             // Only the files player_0 and player_1 are left, so names and slots must be gathered
             // from them. Neither tells which profile was current.
             std::filesystem::remove(db);
             std::filesystem::remove(universal);
         },
         false},
        {"deleted, the universal backup of random bytes",
         [&](Path db, Path, Path universal) {
             std::filesystem::remove(db);
             junk(universal, 300);
         },
         false},
        {"deleted, the universal backup empty",
         [](Path db, Path, Path universal) {
             std::filesystem::remove(db);
             std::filesystem::resize_file(universal, 0);
         },
         false},
        {"random bytes, the universal backup cut short",
         [&](Path db, Path, Path universal) {
             junk(db, 20000);
             std::filesystem::resize_file(universal, std::filesystem::file_size(universal) / 2);
         },
         false},
    };
    // The two profiles differ in each number, so values restored into the wrong slot are noticed.
    const Progress ann{120, 4, 3400, 2}, bob{75, 2, 1800, 1};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove_all(storage());
        restart();
        ASSERT_EQ(PlayerProfiles::create("Ann"), Result::Created);
        ASSERT_EQ(PlayerProfiles::create("Bob"), Result::Created);
        // Ends the game before the copy. SQLite folds its write-ahead log into the main file when
        // the last connection closes, so copying that one file is then enough.
        resetGameState();
        const std::filesystem::path before = m_dir / "before.db";
        // The file of the previous case is in the way of copy_file. It lies outside the storage
        // folder, so remove_all above does not take it.
        std::filesystem::remove(before);
        std::filesystem::copy_file(databaseFile(), before);
        restart();
        // Bob was created last and is therefore current after the restart. Choosing row 0 next
        // makes Ann the current profile when the damage happens.
        play(bob);
        ASSERT_TRUE(PlayerProfiles::choose(0));
        play(ann);

        resetGameState();  // the game ends; then the damage
        // A leftover log could be replayed into the damaged or replaced file and undo the damage.
        for (const char* side : {"-wal", "-shm"}) std::filesystem::remove(databaseFile().string() + side);
        c.damage(databaseFile(), before, backup("saveData"));
        // The first pass restores from the backups. The second has none, so it passes only if the
        // first wrote everything into the database.
        for (int run = 0; run < 2; ++run) {
            SCOPED_TRACE(run == 0 ? "the restart" : "the run after, without backups");
            restart();
            EXPECT_EQ(TSaveData::state().playerNames, (std::vector<std::string>{"Ann", "Bob"}));
            EXPECT_EQ(TSaveData::state().playerIndexes, (std::vector<int>{0, 1}));
            if (c.keepsCurrent) {
                EXPECT_EQ(TSaveData::state().lastPlayer, 1);
                expectProgress("Ann", ann);
            }
            // Bob comes first and Ann second, so that Ann is current again when this run ends, as
            // the next pass expects.
            ASSERT_TRUE(PlayerProfiles::choose(1));
            expectProgress("Bob", bob);
            ASSERT_TRUE(PlayerProfiles::choose(0));
            expectProgress("Ann", ann);
            // symlink_status does not follow links, so the folder, the links and the fifo must
            // have given way to a real file.
            EXPECT_TRUE(std::filesystem::is_regular_file(std::filesystem::symlink_status(databaseFile())));
            resetGameState();
            // What came back is in the database now: the next run needs no backup.
            for (const char* file : {"saveData", "player_0", "player_1"}) std::filesystem::remove(backup(file));
        }
    }
}

// A failed write never reports "created": the list and the slot stores agree afterwards,
// in this run and the next, and the profile that was current stays current.
TEST_F(PlayerProfilesTest, create_is_all_or_nothing_when_a_write_fails) {
    struct Case {
        const char* name;
        std::string failing;  // the store whose writes fail
    } cases[] = {
        {"the new profile's store", TPlayerData::storeName(1)},
        {"the profile list", std::string(TGlobalClass::gameSaveName)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove_all(storage());
        restart();
        ASSERT_EQ(PlayerProfiles::create("Ann"), Result::Created);
        TPlayerData::state().totalCoins = 30;
        TPlayerData::save();
        // The lambda refers to the loop's case, so the fault has to be lifted before the case goes
        // out of scope, and also before the restart writes again.
        SaveManager::setWriteFault([&](std::string_view store) { return store == c.failing; });
        EXPECT_EQ(PlayerProfiles::create("Bob"), Result::WriteFailed);
        SaveManager::setWriteFault({});
        EXPECT_EQ(TSaveData::state().playerNames, std::vector<std::string>{"Ann"});
        EXPECT_EQ(TSaveData::state().playerIndexes, std::vector<int>{0});
        EXPECT_EQ(TSaveData::state().lastPlayer, 1);
        EXPECT_EQ(TPlayerData::state().playerName, "Ann");
        // The 30 coins show that Ann's own data is loaded again, not just her name over a blank
        // profile.
        EXPECT_EQ(TPlayerData::state().totalCoins, 30);

        restart();
        EXPECT_EQ(TSaveData::state().playerNames, std::vector<std::string>{"Ann"});
        EXPECT_EQ(TPlayerData::state().playerName, "Ann");
        {
            // The inner block lets go of this extra database handle before create writes to the
            // same file.
            auto db = rt::StoreDatabase::open(databaseFile());
            EXPECT_FALSE(db->store(TPlayerData::storeName(1)).get("playerName")) << "a slot the list does not name";
        }
        // The slot is free for the next try.
        ASSERT_EQ(PlayerProfiles::create("Bob"), Result::Created);
        EXPECT_EQ(TSaveData::state().playerIndexes, (std::vector<int>{0, 1}));
    }
}

// After the current profile is deleted, writes from the game (a late saveVariable, a save)
// must not land in the freed slot.
TEST_F(PlayerProfilesTest, deleting_the_current_profile_closes_its_store) {
    start();
    ASSERT_EQ(PlayerProfiles::create("Ann"), Result::Created);
    ASSERT_TRUE(PlayerProfiles::remove(0));
    EXPECT_EQ(SaveStores::getInstance().dataPlayer.so(), nullptr);
    // The state in memory can still be changed without a current profile. The calls below then
    // have no store to write to and must leave slot 0 and its backup as they are.
    TPlayerData::state().totalCoins = 999;
    TPlayerData::saveVariable("totalCoins");
    TPlayerData::save();
    TSaveData::save();
    restart();
    EXPECT_TRUE(TSaveData::state().playerNames.empty());
    auto db = rt::StoreDatabase::open(databaseFile());
    EXPECT_EQ(db->store(TPlayerData::storeName(0)).size(), 0u);
    EXPECT_FALSE(std::filesystem::exists(backup("player_0")));
}

// Names come back from files anyone can edit: one that breaks the name rule shows as
// "Player N" (N the slot + 1), in the list and in the loaded profile.
TEST_F(PlayerProfilesTest, names_read_from_the_saves_follow_the_name_rule) {
    {
        // The rows are written before start(), so the game meets them as it would after an edit
        // from outside. The block ends first to release the handle.
        auto db = rt::StoreDatabase::open(databaseFile());
        ASSERT_TRUE(db);
        rt::Store& u = db->store(TGlobalClass::gameSaveName);
        u.set("playerNames",
              rt::Value(rt::Value::Array{rt::Value("Ann"), rt::Value("<b>Eve</b>"), rt::Value(std::string(40, 'x'))}));
        u.set("playerIndexes", rt::Value(rt::Value::Array{rt::Value(0), rt::Value(3), rt::Value(1)}));
        // Row 2 counted from one, which is the profile in slot 3; that is why the loaded name
        // below is "Player 4".
        u.set("lastPlayer", rt::Value(2));
        ASSERT_TRUE(u.flush());
        rt::Store& p = db->store(TPlayerData::storeName(3));
        p.set("playerName", rt::Value("<b>Eve</b>"));
        ASSERT_TRUE(p.flush());
    }
    start();
    // Slots 3 and 1 give the numbers 4 and 2, not the rows. The third name breaks the rule by its
    // length of 40.
    EXPECT_EQ(TSaveData::state().playerNames, (std::vector<std::string>{"Ann", "Player 4", "Player 2"}));
    EXPECT_EQ(TPlayerData::state().playerName, "Player 4");
}

TEST_F(PlayerProfilesTest, pictures_are_deleted_only_for_names_that_pass_the_rule) {
    start();
    const auto picture = [&](const std::string& name) { return storage() / ("picture_" + name + ".jpg"); };
    // Outside the private folder, where an unchecked name would lead.
    const auto outside = storage().parent_path() / "picture_x.jpg";
    for (const auto& f : {picture("Ann"), picture("Bob"), outside}) std::ofstream(f) << "jpg";
    std::filesystem::create_symlink(outside, picture("Link"));

    // " Ann" would become a valid name if it were trimmed, so a deletion takes the name exactly as
    // given and Ann's picture has to survive.
    for (const char* bad : {"../picture_x", "a/b", "Ann?", "abcdefghijklmnop", " Ann", ""})
        PlayerProfiles::deletePicture(bad);
    // The explicit length keeps the zero byte in the string. Code that checked or opened it as a C
    // string would see "Ann" and delete her picture.
    PlayerProfiles::deletePicture(std::string("Ann\0", 4));
    PlayerProfiles::deletePicture("Link");  // a link is not a picture of ours
    EXPECT_TRUE(std::filesystem::exists(picture("Ann")));
    EXPECT_TRUE(std::filesystem::exists(outside));
    EXPECT_TRUE(std::filesystem::is_symlink(picture("Link")));

    // A new game and a deletion take the profile's own picture with them.
    ASSERT_EQ(PlayerProfiles::create("Ann"), Result::Created);
    ASSERT_EQ(PlayerProfiles::create("Bob"), Result::Created);
    // Bob is current after the second create, so the new game is his; row 0, removed below, is
    // Ann, who is not current.
    ASSERT_TRUE(PlayerProfiles::startAnew());
    EXPECT_FALSE(std::filesystem::exists(picture("Bob")));
    ASSERT_TRUE(PlayerProfiles::remove(0));
    EXPECT_FALSE(std::filesystem::exists(picture("Ann")));
    EXPECT_TRUE(std::filesystem::exists(outside));
}

}  // namespace
}  // namespace game::test
