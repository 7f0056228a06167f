/*
 * Exercises the SQLite-backed key-value store against real files, in a fresh temporary folder for
 * each test. Values go in through named stores, stay in memory until a flush writes them, and are
 * read back by closing the database and opening the same path again. Trouble comes from outside
 * the store: raw SQL on a second connection, a held lock, a replaced or truncated file, or a child
 * process killed while writing. Several tests swap the log sink while they provoke errors and put
 * the old one back afterwards.
 */
#include "runtime/store/StoreDatabase.h"

#include "runtime/core/Log.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <random>
#include <string>
#include <type_traits>

namespace rt {
namespace {

namespace fs = std::filesystem;

static_assert(!std::is_copy_constructible_v<Store>);
static_assert(!std::is_copy_constructible_v<StoreDatabase>);

// Owns the temporary folder and the database path in it; a test closes and reopens m_file to see
// what really reached the disk.
class StoreDatabaseTest : public testing::Test {
protected:
    void SetUp() override {
        // mkdtemp overwrites the six X characters in place, so the template has to be a writable
        // string; afterwards it holds the name of the new folder.
        std::string tmpl = (fs::path(testing::TempDir()) / "storeXXXXXX").string();
        ASSERT_NE(mkdtemp(tmpl.data()), nullptr);
        m_dir = tmpl;
        // The folder "nested" is not created here, so a plain open also shows that a missing
        // parent folder gets made.
        m_file = m_dir / "nested" / "saves.db";
    }
    // Takes along whatever a test left beside the database, such as copies and files moved aside.
    void TearDown() override { fs::remove_all(m_dir); }

    // Uses EXPECT because the ASSERT macros return without a value, which a function with a result
    // can't do. The calling test therefore goes on after a failed open.
    std::unique_ptr<StoreDatabase> open() {
        auto db = StoreDatabase::open(m_file);
        EXPECT_NE(db, nullptr);
        return db;
    }

    // Runs SQL on a second connection of the same file.
    void sql(const char* text) {
        sqlite3* db = nullptr;
        // A failed ASSERT leaves this helper only, not the test that called it.
        ASSERT_EQ(sqlite3_open(m_file.c_str(), &db), SQLITE_OK);
        EXPECT_EQ(sqlite3_exec(db, text, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
        sqlite3_close(db);
    }

    fs::path m_dir;
    fs::path m_file;
};

// The array and the object are nested, so a format that kept just the outer level would fail the
// comparison. A default-constructed Value, which is not equal to null, is not among the entries.
Value everyKind() {
    return Value(Value::Object{
        {"null", Value::null()},
        {"bool", true},
        {"int", -42},
        {"double", 0.25},
        {"string", "Name"},
        {"date", Value::DateMs{1391216461000.0}},
        {"array", Value(Value::Array{1, 2, Value(Value::Array{"x"})})},
        {"object", Value(Value::Object{{"inner", Value(Value::Object{{"deep", false}})}})},
    });
}

TEST_F(StoreDatabaseTest, values_survive_a_reopen) {
    const Value all = everyKind();
    {
        // The inner scope destroys the database before the second open, so the values checked
        // later must come from the file. Closing does not flush, as the key "unflushed" shows.
        auto db = open();
        Store& s = db->store("game");
        for (const auto& [k, v] : *all.asObject()) s.set(k, v);
        // The eight entries have a key each and the whole object takes one more, so the reopened
        // store holds 8 + 1 = 9 keys.
        s.set("whole", all);
        EXPECT_TRUE(s.dirty());
        ASSERT_TRUE(s.flush());
        EXPECT_FALSE(s.dirty());
        s.set("unflushed", 1);  // never written: lost with the run
    }
    auto db = open();
    Store& s = db->store("game");
    EXPECT_EQ(s.size(), all.asObject()->size() + 1);
    for (const auto& [k, v] : *all.asObject()) EXPECT_EQ(s.get(k), v) << k;
    EXPECT_EQ(s.get("whole"), all);
    EXPECT_FALSE(s.has("unflushed"));
    // A missing key gives an empty optional, which stays distinct from a key that holds a null
    // value.
    EXPECT_EQ(s.get("unflushed"), std::nullopt);
    EXPECT_EQ(db->store("other").size(), 0u);
}

TEST_F(StoreDatabaseTest, same_name_gives_the_same_store_with_its_changes) {
    auto db = open();
    Store& a = db->store("game_player_0");
    a.set("energy", 7);
    // A separate string object makes sure that stores are matched by the content of the name, not
    // by its address.
    Store& again = db->store(std::string("game_player_0"));
    EXPECT_EQ(&a, &again);
    EXPECT_EQ(again.get("energy"), Value(7));
    // Creating a further store must leave earlier references valid, since a is used again right
    // after this.
    EXPECT_NE(&db->store("game_player_1"), &a);
    a.set("energy", 8);  // overwrite before flush keeps one row
    ASSERT_TRUE(a.flush());
    EXPECT_EQ(a.keys(), std::vector<std::string>{"energy"});
}

TEST_F(StoreDatabaseTest, clear_empties_memory_and_file_of_that_store_only) {
    {
        auto db = open();
        db->store("a").set("k", 1);
        db->store("a").set("j", 2);
        db->store("b").set("k", 3);
        ASSERT_TRUE(db->store("a").flush());
        ASSERT_TRUE(db->store("b").flush());
        // This change is still only in memory. Clear has to drop it too, or the flush below would
        // bring it back into the file.
        db->store("a").set("pending", 4);
        ASSERT_TRUE(db->store("a").clear());
        EXPECT_EQ(db->store("a").size(), 0u);
        // Clear changes the file by itself, so no change is left waiting for a flush.
        EXPECT_FALSE(db->store("a").dirty());
        ASSERT_TRUE(db->store("a").flush());
    }
    auto db = open();
    EXPECT_EQ(db->store("a").size(), 0u);
    EXPECT_EQ(db->store("b").get("k"), Value(3));
}

TEST_F(StoreDatabaseTest, failed_flush_keeps_the_changes) {
    auto db = open();
    Store& s = db->store("game");
    s.set("coins", 10);
    ASSERT_TRUE(s.flush());
    s.set("coins", 20);
    s.set("gems", 5);

    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(m_file.c_str(), &other), SQLITE_OK);
    // BEGIN IMMEDIATE takes SQLite's write lock without changing any data, so the store can't
    // write until the rollback below.
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    std::vector<std::string> logged;
    auto old = Log::setSink([&](LogLevel, std::string_view m) { logged.emplace_back(m); });
    EXPECT_FALSE(s.flush());
    // A clear that meets the lock must leave the memory alone as well: afterwards the store is
    // still dirty and coins still reads 20.
    EXPECT_FALSE(s.clear());
    // The sink refers to the local vector, so it has to be replaced before that vector goes out of
    // scope.
    Log::setSink(old);
    EXPECT_FALSE(logged.empty());
    EXPECT_TRUE(s.dirty());
    EXPECT_EQ(s.get("coins"), Value(20));
    ASSERT_EQ(sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(other);

    // The failed attempt must not have marked anything as written: this flush still has to carry
    // both the overwritten coins and the new gems.
    ASSERT_TRUE(s.flush());
    db.reset();
    db = open();
    EXPECT_EQ(db->store("game").get("coins"), Value(20));
    EXPECT_EQ(db->store("game").get("gems"), Value(5));
}

TEST_F(StoreDatabaseTest, unreadable_value_reads_as_missing) {
    {
        auto db = open();
        db->store("game").set("good", 1);
        ASSERT_TRUE(db->store("game").flush());
    }
    // None of these three rows can be turned into a value, and the last one is SQL NULL. They are
    // inserted while no StoreDatabase is open, so they are in the file before it is read.
    sql("INSERT INTO kv VALUES ('game', 'bad', x'0907'), ('game', 'cut', x'06'), ('game', 'none', NULL)");
    auto old = Log::setSink([](LogLevel, std::string_view) {});
    auto db = open();
    Store& s = db->store("game");
    Log::setSink(old);
    EXPECT_EQ(s.keys(), std::vector<std::string>{"good"});
    // The key had an unreadable row in the table; writing it again has to succeed and not clash
    // with that row.
    s.set("bad", 2);
    ASSERT_TRUE(s.flush());
}

TEST_F(StoreDatabaseTest, a_file_that_is_no_database_is_refused) {
    fs::create_directories(m_file.parent_path());
    // 4096 equal letters lack the header text that starts a SQLite file. The parent folder is made
    // by hand first because an ofstream does not create folders.
    std::ofstream(m_file) << std::string(4096, 'x');
    auto old = Log::setSink([](LogLevel, std::string_view) {});
    EXPECT_EQ(StoreDatabase::open(m_file), nullptr);
    EXPECT_EQ(StoreDatabase::open(m_dir), nullptr);  // a folder
    Log::setSink(old);
}

// Whatever lies where the database belongs, the game gets a working database: an unreadable
// file is moved aside (kept for a look later) and a new one is started; a good file is used.
TEST_F(StoreDatabaseTest, an_unreadable_database_is_moved_aside_and_started_anew) {
    // A good database with a few hundred rows, so that cutting it loses whole pages.
    {
        auto db = open();
        Store& s = db->store("game");
        // 300 values of 200 characters come to 60,000 characters, far more than one database page.
        for (int k = 0; k < 300; ++k) s.set("k" + std::to_string(k), std::string(200, 'v'));
        ASSERT_TRUE(s.flush());
    }
    const fs::path good = m_dir / "good.db";
    // Brings any content of the write-ahead log into the main file, because the copy below takes
    // that one file only.
    sql("PRAGMA wal_checkpoint(TRUNCATE)");
    fs::copy_file(m_file, good);
    const auto goodSize = fs::file_size(good);
    // Each case starts with an empty parent folder; make puts something at the database path, and
    // movedAside tells whether it has to be renamed instead of used.
    struct Case {
        const char* name;
        std::function<void(const fs::path&)> make;
        bool movedAside;
    } cases[] = {
        {"good", [&](const fs::path& f) { fs::copy_file(good, f); }, false},
        {"missing", [](const fs::path&) {}, false},
        {"random bytes",
         [](const fs::path& f) {
             // The fixed seed gives the same bytes on every run.
             std::mt19937 random(7);
             std::ofstream out(f, std::ios::binary);
             for (int i = 0; i < 8192; ++i) out.put(static_cast<char>(random()));
         },
         true},
        {"cut short",
         [&](const fs::path& f) {
             fs::copy_file(good, f);
             // The header survives, so the file still looks like SQLite at first sight while two
             // thirds of its content is gone.
             fs::resize_file(f, goodSize / 3);
         },
         true},
        {"header only",
         [&](const fs::path& f) {
             fs::copy_file(good, f);
             // SQLite's file header is exactly 100 bytes long, so the header is complete but the
             // first page is not.
             fs::resize_file(f, 100);
         },
         true},
        {"a folder", [](const fs::path& f) { fs::create_directories(f / "inside"); }, true},
        {"a link to a device", [](const fs::path& f) { fs::create_symlink("/dev/null", f); }, true},
        {"a link to nothing", [&](const fs::path& f) { fs::create_symlink(m_dir / "nowhere", f); }, true},
        {"a fifo", [](const fs::path& f) { ASSERT_EQ(mkfifo(f.c_str(), 0600), 0); }, true},
        {"another table",
         [&](const fs::path& f) {
             sqlite3* db = nullptr;
             ASSERT_EQ(sqlite3_open(f.c_str(), &db), SQLITE_OK);
             // This is a sound SQLite file whose kv table has one column where the store's has
             // three, so a check of the file format alone would accept it.
             sqlite3_exec(db, "CREATE TABLE kv (a INTEGER)", nullptr, nullptr, nullptr);
             sqlite3_close(db);
         },
         true},
    };
    auto old = Log::setSink([](LogLevel, std::string_view) {});
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Also removes the file moved aside by the previous case, which would otherwise occupy the
        // expected name.
        fs::remove_all(m_file.parent_path());
        fs::create_directories(m_file.parent_path());
        c.make(m_file);
        // The number becomes part of the name of a file moved aside, so a fixed one makes that
        // name predictable.
        auto opened = StoreDatabase::openOrRecover(m_file, 1234);
        ASSERT_TRUE(opened.db);
        EXPECT_FALSE(opened.readOnly());
        EXPECT_EQ(!opened.movedAside.empty(), c.movedAside);
        if (c.movedAside) {
            EXPECT_EQ(opened.movedAside, fs::path(m_file.string() + ".broken-1234"));
            // symlink_status looks at the link itself. Following it would report the moved link to
            // nothing as missing.
            EXPECT_TRUE(fs::exists(fs::symlink_status(opened.movedAside)));
        }
        Store& s = opened.db->store("game");
        // Only the good copy keeps its 300 rows; in the other cases the database starts empty.
        EXPECT_EQ(s.size(), std::string(c.name) == "good" ? 300u : 0u);
        s.set("after", 1);
        ASSERT_TRUE(s.flush());
        // Links are not followed here either, so a database reached through a link left in place
        // would not pass.
        EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(m_file)));
    }
    // A second broken file the same moment does not overwrite the first one kept.
    fs::remove_all(m_file.parent_path());
    fs::create_directories(m_file.parent_path());
    std::ofstream(m_file) << std::string(4096, 'x');
    // Occupies the first choice of name, so the recovery has to add a counter, which gives the
    // ending -1.
    std::ofstream(m_file.string() + ".broken-1234") << "earlier";
    auto opened = StoreDatabase::openOrRecover(m_file, 1234);
    ASSERT_TRUE(opened.db);
    EXPECT_EQ(opened.movedAside, fs::path(m_file.string() + ".broken-1234-1"));
    Log::setSink(old);
}

// Read-only storage: what was saved shows, and writes fail without touching the file.
TEST_F(StoreDatabaseTest, a_read_only_database_reads_and_refuses_writes) {
    {
        auto db = open();
        db->store("game").set("name", "Ann");
        ASSERT_TRUE(db->store("game").flush());
    }
    const auto before = fs::last_write_time(m_file);
    auto db = StoreDatabase::openReadOnly(m_file);
    ASSERT_TRUE(db);
    EXPECT_TRUE(db->readOnly());
    Store& s = db->store("game");
    ASSERT_TRUE(s.get("name"));
    EXPECT_EQ(*s.get("name")->asString(), "Ann");
    s.set("name", "Bob");
    EXPECT_FALSE(s.flush());
    EXPECT_EQ(*s.get("name")->asString(), "Bob");  // kept in memory for the run
    // Reports false because the file can't change, yet empties the memory all the same, unlike the
    // clear that meets a lock in failed_flush_keeps_the_changes.
    EXPECT_FALSE(s.clear());
    EXPECT_EQ(s.size(), 0u);
    EXPECT_EQ(fs::last_write_time(m_file), before);
    db.reset();
    auto again = open();
    EXPECT_EQ(*again->store("game").get("name")->asString(), "Ann");
    // Opening read-only does not create a missing file but gives null.
    EXPECT_EQ(StoreDatabase::openReadOnly(m_dir / "none.db"), nullptr);
}

// A child writes batches in a loop and is killed at a random moment after its first commit
// (it says so through a pipe): the file must open and hold one whole batch, never a mix.
TEST_F(StoreDatabaseTest, killed_writer_leaves_a_whole_batch) {
    constexpr int kKeys = 40;
    // The fixed seed repeats the chosen delays, though where each kill lands still depends on
    // scheduling.
    std::mt19937 random(12345);
    for (int round = 0; round < 30; ++round) {
        fs::remove_all(m_file.parent_path());
        int ready[2];
        ASSERT_EQ(pipe(ready), 0);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        // The child stays in its loop until it is killed or calls _exit, so it does not run the
        // parent's teardown or report test results of its own.
        if (child == 0) {
            close(ready[0]);
            auto db = StoreDatabase::open(m_file);
            if (!db) _exit(2);
            Store& s = db->store("crash");
            for (int batch = 1;; ++batch) {
                for (int k = 0; k < kKeys; ++k) {
                    // Each value carries its batch number and k * 10 characters, so k39 has 390
                    // and a batch has 7800. A partly written batch would show as mixed numbers.
                    s.set("k" + std::to_string(k), Value(Value::Array{batch, std::string(k * 10, 'v')}));
                }
                if (!s.flush()) _exit(3);
                if (batch == 1) {
                    const char one = 1;
                    if (write(ready[1], &one, 1) != 1) _exit(4);
                    close(ready[1]);
                }
            }
        }
        // While the parent held its own copy of the write end, the read below would wait for good
        // if the child died early; with it closed, the read returns 0.
        close(ready[1]);
        // However loaded the machine, the kill comes after the first batch is on disk.
        char got = 0;
        const ssize_t n = read(ready[0], &got, 1);
        close(ready[0]);
        // FAIL returns from the test at once, so the child has to be stopped and reaped first.
        if (n != 1) {
            kill(child, SIGKILL);
            waitpid(child, nullptr, 0);
            FAIL() << "the writer ended before its first commit, round " << round;
        }
        // Waits between 0 and 20 milliseconds, so that the kills land at different points of the
        // later batches.
        usleep(static_cast<useconds_t>(std::uniform_int_distribution<int>(0, 20000)(random)));
        kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        // The writer must have died from the signal. The status is printed raw, so on Linux an
        // _exit(3) after a failed flush shows as 768.
        ASSERT_TRUE(WIFSIGNALED(status)) << "writer stopped by itself, status " << status;

        auto db = StoreDatabase::open(m_file);
        ASSERT_TRUE(db) << "round " << round;
        Store& s = db->store("crash");
        ASSERT_EQ(s.size(), static_cast<std::size_t>(kKeys)) << "round " << round;
        // Which batch survived depends on the moment of the kill, so k0 sets the number that the
        // other keys have to match.
        const int batch = s.get("k0")->asArray()->at(0).toInt();
        EXPECT_GE(batch, 1);
        for (int k = 0; k < kKeys; ++k) {
            const auto v = s.get("k" + std::to_string(k));
            ASSERT_TRUE(v && v->asArray()) << "round " << round << " key " << k;
            EXPECT_EQ(v->asArray()->at(0).toInt(), batch) << "round " << round << " key " << k;
            EXPECT_EQ(v->asArray()->at(1).asString()->size(), static_cast<std::size_t>(k * 10));
        }
    }
}

}  // namespace
}  // namespace rt
