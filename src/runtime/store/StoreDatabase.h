#pragma once

#include "runtime/store/Value.h"

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

struct sqlite3;

namespace rt {

class StoreDatabase;

// One named key-value store. `set` changes memory only; `flush` writes every unwritten
// change in one transaction. The same object is handed out for the same name in a run.
class Store {
public:
    Store(const Store&) = delete;
    Store& operator=(const Store&) = delete;

    const std::string& name() const { return m_name; }
    std::optional<Value> get(std::string_view key) const;
    bool has(std::string_view key) const;
    void set(const std::string& key, Value value);
    std::size_t size() const { return m_values.size(); }
    std::vector<std::string> keys() const;
    // Keys the database holds whose value did not decode (they read as missing until set).
    const std::set<std::string, std::less<>>& unreadableKeys() const { return m_unreadable; }
    // Removes every key, in memory and in the database, at once (in memory only, and false,
    // when the database is read-only).
    [[nodiscard]] bool clear();
    // Writes the unwritten changes in one transaction; false (and changes kept) on failure.
    [[nodiscard]] bool flush();
    bool dirty() const { return !m_dirty.empty(); }

private:
    friend class StoreDatabase;
    Store(StoreDatabase& db, std::string name);

    StoreDatabase& m_db;
    std::string m_name;
    std::map<std::string, Value, std::less<>> m_values;
    std::map<std::string, bool, std::less<>> m_dirty;  // key -> still present
    std::set<std::string, std::less<>> m_unreadable;
};

// The one SQLite database behind all stores (WAL, synchronous NORMAL).
class StoreDatabase {
public:
    // What openOrRecover found and did.
    struct Opened {
        std::unique_ptr<StoreDatabase> db;  // null only when not even a new file could be made
        std::filesystem::path movedAside;   // where an unreadable file went; empty when none was
        bool readOnly() const;
    };

    // nullptr when the file cannot be opened or set up, or is not a readable store
    // database; the reason goes to the log.
    static std::unique_ptr<StoreDatabase> open(const std::filesystem::path& file);
    // Opens without writing anything (the storage cannot be written); flush and clear fail.
    static std::unique_ptr<StoreDatabase> openReadOnly(const std::filesystem::path& file);
    // open(), and when the file is there but unreadable (random bytes, cut short, a folder,
    // a link to a device) it is moved aside as FILE.broken-<stamp> and a new one started.
    // Storage that cannot be written but holds a file opens it read-only.
    static Opened openOrRecover(const std::filesystem::path& file, std::int64_t stamp);
    ~StoreDatabase();
    StoreDatabase(const StoreDatabase&) = delete;
    StoreDatabase& operator=(const StoreDatabase&) = delete;

    Store& store(std::string_view name);
    const std::filesystem::path& file() const { return m_file; }
    bool readOnly() const { return m_readOnly; }

private:
    friend class Store;
    StoreDatabase() = default;
    enum class Failure { None, Unreadable, ReadOnly, Other };
    static std::unique_ptr<StoreDatabase> openWritable(const std::filesystem::path& file, Failure& why);
    bool m_readOnly = false;

    sqlite3* m_db = nullptr;
    std::filesystem::path m_file;
    std::map<std::string, std::unique_ptr<Store>, std::less<>> m_stores;
};

}  // namespace rt
