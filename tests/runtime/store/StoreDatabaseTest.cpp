#include "runtime/store/StoreDatabase.h"

#include "runtime/core/Log.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <type_traits>

namespace rt {
namespace {

namespace fs = std::filesystem;

static_assert(!std::is_copy_constructible_v<Store>);
static_assert(!std::is_copy_constructible_v<StoreDatabase>);

class StoreDatabaseTest : public testing::Test {
protected:
    void SetUp() override {
        std::string tmpl = (fs::path(testing::TempDir()) / "storeXXXXXX").string();
        ASSERT_NE(mkdtemp(tmpl.data()), nullptr);
        m_dir = tmpl;
        m_file = m_dir / "nested" / "saves.db";
    }
    void TearDown() override { fs::remove_all(m_dir); }

    std::unique_ptr<StoreDatabase> open() {
        auto db = StoreDatabase::open(m_file);
        EXPECT_NE(db, nullptr);
        return db;
    }

    // Runs SQL on a second connection of the same file.
    void sql(const char* text) {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(m_file.c_str(), &db), SQLITE_OK);
        EXPECT_EQ(sqlite3_exec(db, text, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
        sqlite3_close(db);
    }

    fs::path m_dir;
    fs::path m_file;
};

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
        auto db = open();
        Store& s = db->store("game");
        for (const auto& [k, v] : *all.asObject()) s.set(k, v);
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
    EXPECT_EQ(s.get("unflushed"), std::nullopt);
    EXPECT_EQ(db->store("other").size(), 0u);
}

TEST_F(StoreDatabaseTest, same_name_gives_the_same_store_with_its_changes) {
    auto db = open();
    Store& a = db->store("game_player_0");
    a.set("energy", 7);
    Store& again = db->store(std::string("game_player_0"));
    EXPECT_EQ(&a, &again);
    EXPECT_EQ(again.get("energy"), Value(7));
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
        db->store("a").set("pending", 4);
        ASSERT_TRUE(db->store("a").clear());
        EXPECT_EQ(db->store("a").size(), 0u);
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
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    std::vector<std::string> logged;
    auto old = Log::setSink([&](LogLevel, std::string_view m) { logged.emplace_back(m); });
    EXPECT_FALSE(s.flush());
    EXPECT_FALSE(s.clear());
    Log::setSink(old);
    EXPECT_FALSE(logged.empty());
    EXPECT_TRUE(s.dirty());
    EXPECT_EQ(s.get("coins"), Value(20));
    ASSERT_EQ(sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(other);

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
    sql("INSERT INTO kv VALUES ('game', 'bad', x'0907'), ('game', 'cut', x'06'), ('game', 'none', NULL)");
    auto old = Log::setSink([](LogLevel, std::string_view) {});
    auto db = open();
    Store& s = db->store("game");
    Log::setSink(old);
    EXPECT_EQ(s.keys(), std::vector<std::string>{"good"});
    s.set("bad", 2);
    ASSERT_TRUE(s.flush());
}

TEST_F(StoreDatabaseTest, a_file_that_is_no_database_is_refused) {
    fs::create_directories(m_file.parent_path());
    std::ofstream(m_file) << std::string(4096, 'x');
    auto old = Log::setSink([](LogLevel, std::string_view) {});
    EXPECT_EQ(StoreDatabase::open(m_file), nullptr);
    EXPECT_EQ(StoreDatabase::open(m_dir), nullptr);  // a folder
    Log::setSink(old);
}

// A child writes batches in a loop and is killed at a random moment: the file must open
// and hold one whole batch (or none), never a mix.
TEST_F(StoreDatabaseTest, killed_writer_leaves_a_whole_batch) {
    constexpr int kKeys = 40;
    std::mt19937 random(12345);
    int withData = 0;
    for (int round = 0; round < 30; ++round) {
        fs::remove_all(m_file.parent_path());
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            auto db = StoreDatabase::open(m_file);
            if (!db) _exit(2);
            Store& s = db->store("crash");
            for (int batch = 1;; ++batch) {
                for (int k = 0; k < kKeys; ++k) {
                    s.set("k" + std::to_string(k), Value(Value::Array{batch, std::string(k * 10, 'v')}));
                }
                if (!s.flush()) _exit(3);
            }
        }
        usleep(static_cast<useconds_t>(std::uniform_int_distribution<int>(2000, 40000)(random)));
        kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status)) << "writer stopped by itself, status " << status;

        auto db = StoreDatabase::open(m_file);
        if (!db) {
            // Killed before the file was made: no directory or an empty file.
            ASSERT_FALSE(fs::exists(m_file) && fs::file_size(m_file) > 0) << "round " << round;
            continue;
        }
        Store& s = db->store("crash");
        if (s.size() == 0) continue;
        ++withData;
        ASSERT_EQ(s.size(), static_cast<std::size_t>(kKeys)) << "round " << round;
        const int batch = s.get("k0")->asArray()->at(0).toInt();
        for (int k = 0; k < kKeys; ++k) {
            const auto v = s.get("k" + std::to_string(k));
            ASSERT_TRUE(v && v->asArray()) << "round " << round << " key " << k;
            EXPECT_EQ(v->asArray()->at(0).toInt(), batch) << "round " << round << " key " << k;
            EXPECT_EQ(v->asArray()->at(1).asString()->size(), static_cast<std::size_t>(k * 10));
        }
    }
    // Most kills land after the first batch; otherwise the test proved nothing.
    EXPECT_GT(withData, 10);
}

}  // namespace
}  // namespace rt
