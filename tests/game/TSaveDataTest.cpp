/*
 * Drives the save layer against real files: a database that holds the stores, and backup files
 * beside it. Most tests follow one path: bring the game up, change or damage what is stored, bring
 * it up again, and compare TSaveData::state() with what should have survived. Loading tries the
 * store first, then the backup, then the names in the slot stores, and mends the profile list on
 * the way. Tests that need invalid data write it through rt::StoreDatabase, raw SQL or raw bytes,
 * since the game's own save calls would not produce it. The fixture's m_nowMs stands for run time,
 * so the backup interval is tested without waiting.
 */
#include "game/TSaveData.h"

#include "game/PlayerProfiles.h"
#include "game/SaveFixture.h"
#include "game/managers/SaveBackup.h"
#include "game/managers/SaveStores.h"
#include "runtime/store/StoreDatabase.h"

#include <sqlite3.h>

namespace game::test {
namespace {

using TSaveDataTest = SaveFixture;

TEST_F(TSaveDataTest, first_run_has_no_profile_and_first_save_writes_store_and_backup) {
    start();
    EXPECT_EQ(TSaveData::state().lastPlayer, 0);
    EXPECT_TRUE(TSaveData::state().playerNames.empty());
    EXPECT_EQ(TSaveData::currentSlot(), -1);
    // Starting alone creates no backup; the file appears with the first save below.
    EXPECT_FALSE(std::filesystem::exists(backup("saveData")));

    TSaveData::state().muteMusic = true;
    TSaveData::state().screenshotIdx = 4;
    TSaveData::save();
    EXPECT_TRUE(std::filesystem::exists(backup("saveData")));

    // The checks after this must be met from disk. muteSound was never set, so it shows that a
    // full save also brings untouched fields back at their defaults.
    restart();
    EXPECT_TRUE(TSaveData::state().muteMusic);
    EXPECT_FALSE(TSaveData::state().muteSound);
    EXPECT_EQ(TSaveData::state().screenshotIdx, 4);
}

// The typed form puts one field of each kind into the store; the others stay as stored.
TEST_F(TSaveDataTest, the_typed_save_puts_only_that_field_into_the_store) {
    using S = TSaveData::State;
    start();
    auto& store = SaveStores::getInstance().dataUniversal;
    TSaveData::state().muteSound = true;
    TSaveData::state().screenshotIdx = 7;
    TSaveData::state().playerNames = {"Ann"};
    TSaveData::state().playerIndexes = {3};
    TSaveData::saveVariable(&S::muteSound);
    TSaveData::saveVariable(&S::screenshotIdx);
    TSaveData::saveVariable(&S::playerNames);
    TSaveData::saveVariable(&S::playerIndexes);
    // Compares the store with fieldValue() by key name, which covers a boolean, a number and both
    // list types in the same form the store holds.
    for (const char* name : {"muteSound", "screenshotIdx", "playerNames", "playerIndexes"})
        EXPECT_EQ(*store.getData(name), TSaveData::fieldValue(name)) << name;
    // This change lives in memory only. If saveVariable() wrote the whole state, or a later step
    // did, muteMusic would come back true after the restart.
    TSaveData::state().muteMusic = true;  // not saved
    ASSERT_TRUE(store.flush());
    restart();
    EXPECT_TRUE(TSaveData::state().muteSound);
    EXPECT_FALSE(TSaveData::state().muteMusic);
    EXPECT_EQ(TSaveData::state().screenshotIdx, 7);
}

TEST_F(TSaveDataTest, backup_is_written_at_most_once_per_300000_ms_of_run_time) {
    start();
    // Tells which save the backup file came from by its screenshotIdx. A file that cannot be read
    // and one without the key both count as false.
    auto backupHolds = [&](int idx) {
        auto object = SaveBackup::read(backup("saveData"));
        if (!object) return false;
        for (const auto& [k, v] : *object)
            if (k == "screenshotIdx") return v.toInt() == idx;
        return false;
    };
    // The first save, at 6000 ms, writes the file. The tenth comes at 60000 ms, only 54000 ms
    // later, so the file still holds 1 while the store has moved on to 10.
    for (int i = 1; i <= 10; ++i) {  // ten saves within a minute: the store ten times, the file once
        TSaveData::state().screenshotIdx = i;
        m_nowMs = i * 6000.0;
        TSaveData::save();
    }
    EXPECT_TRUE(backupHolds(1));
    m_nowMs = 6000 + 300000;  // exactly the interval: still too soon
    TSaveData::save();
    EXPECT_TRUE(backupHolds(1));
    // The elapsed time must be greater than the interval: 306000 - 6000 = 300000 does not write,
    // 306001 - 6000 = 300001 does. The file then jumps from 1 straight to 10, the current state.
    m_nowMs = 6000 + 300001;
    TSaveData::save();
    EXPECT_TRUE(backupHolds(10));

    restart();  // the first save of the next run writes at once
    EXPECT_EQ(TSaveData::state().screenshotIdx, 10);
    TSaveData::state().screenshotIdx = 11;
    TSaveData::save();
    EXPECT_TRUE(backupHolds(11));
}

TEST_F(TSaveDataTest, lost_store_comes_back_from_its_backup_with_unknown_keys_kept) {
    start();
    ASSERT_EQ(PlayerProfiles::create("Ann"), PlayerProfiles::CreateResult::Created);
    TPlayerData::save();
    // Moves the clock past the interval, so the save below may write the backup again even if
    // creating the profile already wrote one. Otherwise muteSound could be absent from the file.
    m_nowMs = 300001;
    TSaveData::state().muteSound = true;
    TSaveData::save();
    auto object = *SaveBackup::read(backup("saveData"));
    // A key that no field of the state is checked against. It must pass through the restore into
    // the store, so that loading an older or richer backup does not drop data.
    object.emplace_back("oldField", rt::Value("kept"));
    ASSERT_TRUE(SaveBackup::write(backup("saveData"), object));

    loseDatabase();
    start();
    EXPECT_EQ(TSaveData::state().playerNames, std::vector<std::string>{"Ann"});
    EXPECT_EQ(TSaveData::state().lastPlayer, 1);
    EXPECT_TRUE(TSaveData::state().muteSound);
    // The player's own data has to return as well, not just the universal list that names the
    // player.
    EXPECT_EQ(TPlayerData::state().playerName, "Ann");
    auto kept = SaveStores::getInstance().dataUniversal.getData("oldField");
    ASSERT_TRUE(kept);
    EXPECT_EQ(kept->toString(), "kept");

    // Restored into memory; it reaches the database with the next save.
    TSaveData::save();
    restart();
    EXPECT_EQ(TSaveData::state().playerNames, std::vector<std::string>{"Ann"});
}

TEST_F(TSaveDataTest, switches_and_numbers_read_by_the_field_type) {
    {
        // The values are written in kinds that differ from the field types. The enclosing block
        // ends the life of db before start() opens the same file.
        auto db = rt::StoreDatabase::open(databaseFile());
        ASSERT_TRUE(db);
        rt::Store& u = db->store(TGlobalClass::gameSaveName);
        u.set("muteSound", rt::Value(static_cast<int32_t>(1)));
        u.set("muteMusic", rt::Value(0.0));
        u.set("fullScreen", rt::Value("yes"));
        // A number read into an integer field loses its fraction and is not rounded: 6.8 becomes
        // 6. For switches, 1 and the text "yes" read as true and 0.0 as false.
        u.set("screenshotIdx", rt::Value(6.8));
        ASSERT_TRUE(u.flush());
    }
    start();
    EXPECT_TRUE(TSaveData::state().muteSound);
    EXPECT_FALSE(TSaveData::state().muteMusic);
    EXPECT_TRUE(TSaveData::state().fullScreen);
    EXPECT_EQ(TSaveData::state().screenshotIdx, 6);
}

TEST_F(TSaveDataTest, backup_that_ends_early_or_does_not_decode_is_ignored) {
    start();
    TSaveData::state().screenshotIdx = 7;
    TSaveData::save();
    std::vector<std::uint8_t> good = readBytes(backup("saveData"));
    // Guarantees that half of the file is at least 4 bytes and still shorter than the whole, so
    // the first damaged case is a real cut and not an empty file.
    ASSERT_GT(good.size(), 8u);

    const std::vector<std::vector<std::uint8_t>> damaged{
        {good.begin(), good.begin() + static_cast<std::ptrdiff_t>(good.size() / 2)},  // cut short
        {0xFF, 0x13, 0x37, 0x00},                                                     // not AMF 3
        {0x06, 0x07, 'a', 'b', 'c'},                                                  // a text, not an object
        {},
    };
    for (const auto& bytes : damaged) {
        // With the database gone the damaged backup is the only source left. A result of 7 would
        // mean that part of it had been accepted.
        loseDatabase();
        writeBytes(backup("saveData"), bytes);
        start();
        EXPECT_EQ(TSaveData::state().screenshotIdx, 0) << bytes.size() << " bytes";
        EXPECT_EQ(TSaveData::state().lastPlayer, 0);
        // The store itself must also stay without a value, not just the state: a half-read backup
        // may not leave entries behind for a later save.
        EXPECT_EQ(SaveStores::getInstance().dataUniversal.getData("screenshotIdx")->kind(), rt::Value::Kind::Null);
    }
}

// One stored profile list and the list expected after loading. names and slots run in parallel,
// and lastPlayer is a position in them counted from 1, with 0 for no current profile. A slot is
// the number of a player's store and need not match the position.
struct ValidationCase {
    const char* what;
    int lastPlayer;
    std::vector<std::string> names;
    std::vector<int> slots;
    int wantLast;
    std::vector<std::string> wantNames;
    std::vector<int> wantSlots;
};

// GoogleTest finds this overload by argument-dependent lookup and prints the case's label instead
// of the raw bytes of the struct.
void PrintTo(const ValidationCase& c, std::ostream* os) { *os << c.what; }

class TSaveDataValidation : public SaveFixture, public ::testing::WithParamInterface<ValidationCase> {};

TEST_P(TSaveDataValidation, damaged_profile_list_is_mended_at_start) {
    const ValidationCase& c = GetParam();
    {
        auto db = rt::StoreDatabase::open(databaseFile());
        ASSERT_TRUE(db);
        rt::Store& u = db->store(TGlobalClass::gameSaveName);
        rt::Value::Array names, slots;
        for (const auto& n : c.names) names.emplace_back(n);
        for (int s : c.slots) slots.emplace_back(static_cast<int32_t>(s));
        u.set("lastPlayer", rt::Value(static_cast<int32_t>(c.lastPlayer)));
        u.set("playerNames", rt::Value(names));
        u.set("playerIndexes", rt::Value(slots));
        ASSERT_TRUE(u.flush());
    }
    start();
    EXPECT_EQ(TSaveData::state().lastPlayer, c.wantLast) << c.what;
    EXPECT_EQ(TSaveData::state().playerNames, c.wantNames) << c.what;
    EXPECT_EQ(TSaveData::state().playerIndexes, c.wantSlots) << c.what;
    // Only a valid current profile has a slot to link. The check goes through currentSlot(), so it
    // catches a list that was mended while the player data stayed tied to a store from before.
    if (c.wantLast > 0) {
        EXPECT_EQ(TPlayerData::state().linkedStore, TPlayerData::storeName(TSaveData::currentSlot()));
    }
}

// Names and slots are dropped in pairs, and the current position follows its profile. With slots
// {0, 7, 2} and current 3, "B" goes with slot 7, so "C" moves from position 3 to 2 and stays
// current. If the current profile is itself dropped, as with slots {4, 4} and current 2, the
// result is 0, not a neighbour. Lists of unequal length are cut to the shorter one.
INSTANTIATE_TEST_SUITE_P(
    Cases, TSaveDataValidation,
    ::testing::Values(
        ValidationCase{"sound list", 2, {"A", "B"}, {3, 0}, 2, {"A", "B"}, {3, 0}},
        ValidationCase{"current beyond the list", 3, {"A", "B"}, {0, 1}, 0, {"A", "B"}, {0, 1}},
        ValidationCase{"negative current", -1, {"A"}, {0}, 0, {"A"}, {0}},
        ValidationCase{"current but no profiles", 1, {}, {}, 0, {}, {}},
        ValidationCase{
            "slot out of range dropped, current follows", 3, {"A", "B", "C"}, {0, 7, 2}, 2, {"A", "C"}, {0, 2}},
        ValidationCase{"negative slot of the current profile", 1, {"A", "B"}, {-1, 1}, 0, {"B"}, {1}},
        ValidationCase{"duplicate slot keeps the first", 2, {"A", "B"}, {4, 4}, 0, {"A"}, {4}},
        ValidationCase{"more names than slots", 1, {"A", "B"}, {2}, 1, {"A"}, {2}}));

// A universal value that does not decode, or is of the wrong kind, comes from the backup;
// without one the profile list is rebuilt from the names in the slot stores. An empty list
// is never written over data that failed to read.
TEST_F(TSaveDataTest, an_unreadable_universal_value_falls_back_to_the_backup_then_the_slot_stores) {
    struct Case {
        const char* name;
        const char* sql;  // what happens to the stored list
        bool keepBackup;
    } cases[] = {
        {"undecodable, good backup", "UPDATE kv SET value = x'0907' WHERE key = 'playerNames'", true},
        {"wrong kind, good backup", "UPDATE kv SET value = x'0607416e6e' WHERE key = 'playerNames'", true},
        {"undecodable, no backup", "UPDATE kv SET value = x'0907' WHERE key = 'playerNames'", false},
        {"both lists undecodable, no backup",
         "UPDATE kv SET value = x'0907' WHERE key IN ('playerNames', 'playerIndexes')", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case begins with empty storage, so profiles and backups of the previous case cannot
        // supply the expected names.
        std::filesystem::remove_all(storage());
        restart();
        ASSERT_EQ(PlayerProfiles::create("Ann"), PlayerProfiles::CreateResult::Created);
        ASSERT_EQ(PlayerProfiles::create("Bob"), PlayerProfiles::CreateResult::Created);
        // The game state is let go before SQL edits the file from outside; the restart after the
        // edit then has to load the changed rows.
        resetGameState();
        if (!c.keepBackup) std::filesystem::remove(backup("saveData"));
        {
            sqlite3* db = nullptr;
            ASSERT_EQ(sqlite3_open(databaseFile().c_str(), &db), SQLITE_OK);
            ASSERT_EQ(sqlite3_exec(db, c.sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
            sqlite3_close(db);
        }
        restart();
        EXPECT_EQ(TSaveData::state().playerNames, (std::vector<std::string>{"Ann", "Bob"}));
        // The order matters as well as the content: "Ann" belongs to slot 0 and "Bob" to slot 1,
        // and "Bob", created last, must still be the current player.
        EXPECT_EQ(TSaveData::state().playerIndexes, (std::vector<int>{0, 1}));
        EXPECT_EQ(TPlayerData::state().playerName, "Bob");
        // A save and another restart show that the recovered list is stored again and not merely
        // rebuilt in memory for one run.
        TSaveData::save();
        restart();
        EXPECT_EQ(TSaveData::state().playerNames, (std::vector<std::string>{"Ann", "Bob"}));
    }

    // Nothing to rebuild from: the list starts empty, and the unreadable data stays on disk.
    std::filesystem::remove_all(storage());
    restart();
    ASSERT_EQ(PlayerProfiles::create("Ann"), PlayerProfiles::CreateResult::Created);
    resetGameState();
    std::filesystem::remove(backup("saveData"));
    // The slot's backup has to go too, because it could bring back the name even after the SQL
    // below deletes the slot's rows.
    std::filesystem::remove(backup("player_0"));
    {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(databaseFile().c_str(), &db), SQLITE_OK);
        sqlite3_exec(db,
                     "UPDATE kv SET value = x'0907' WHERE key = 'playerNames'; DELETE FROM kv WHERE store <> "
                     "'Willy_Brindlewick_Castle_Job'",
                     nullptr, nullptr, nullptr);
        sqlite3_close(db);
    }
    restart();
    EXPECT_TRUE(TSaveData::state().playerNames.empty());
    // Changes an unrelated setting, so that a full save runs while the list in memory is empty.
    // That save must skip the key that failed to read.
    TSaveData::state().muteMusic = true;
    TSaveData::save();
    resetGameState();
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(databaseFile().c_str(), &db), SQLITE_OK);
    sqlite3_stmt* q = nullptr;
    // Reads the stored bytes directly, since going through the game would show only an empty list
    // and not whether the row was overwritten.
    ASSERT_EQ(sqlite3_prepare_v2(db, "SELECT hex(value) FROM kv WHERE key = 'playerNames'", -1, &q, nullptr),
              SQLITE_OK);
    ASSERT_EQ(sqlite3_step(q), SQLITE_ROW);
    // The text belongs to the statement and is valid only until it is stepped again or finalized,
    // so it is compared first.
    EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(q, 0)), "0907");
    sqlite3_finalize(q);
    sqlite3_close(db);
}

}  // namespace
}  // namespace game::test
