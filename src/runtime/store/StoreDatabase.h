#pragma once

#include "runtime/store/Value.h"

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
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
    // Removes every key, in memory and in the database, at once.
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
};

// The one SQLite database behind all stores (WAL, synchronous NORMAL).
class StoreDatabase {
public:
    // nullptr when the file cannot be opened or set up; the reason goes to the log.
    static std::unique_ptr<StoreDatabase> open(const std::filesystem::path& file);
    ~StoreDatabase();
    StoreDatabase(const StoreDatabase&) = delete;
    StoreDatabase& operator=(const StoreDatabase&) = delete;

    Store& store(std::string_view name);
    const std::filesystem::path& file() const { return m_file; }

private:
    friend class Store;
    StoreDatabase() = default;

    sqlite3* m_db = nullptr;
    std::filesystem::path m_file;
    std::map<std::string, std::unique_ptr<Store>, std::less<>> m_stores;
};

}  // namespace rt
