#pragma once

#include "runtime/store/Value.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace rt {
class Store;
class StoreDatabase;
}  // namespace rt

namespace game {

// One named key-value store of the store database, opened by name. set changes memory
// only; flush writes. Without a database (it could not be opened) every read is empty
// and every write does nothing, so the game still runs, unsaved.
class SaveManager {
public:
    // Non-owning; the database outlives the manager (Global owns both).
    void setDatabase(rt::StoreDatabase* db) { m_db = db; }

    // Opens the store of that name, creating it when absent, and makes it this manager's
    // store. The same name gives the same store, with its unwritten changes.
    void setupSharedObject(std::string_view name);

    // The open store, or nullptr before setupSharedObject.
    rt::Store* so() const { return m_store; }
    // Leaves no store open: later writes go nowhere (no profile is current).
    void closeStore() { m_store = nullptr; }

    std::optional<rt::Value> getData(std::string_view key) const;
    void setData(const std::string& key, rt::Value value);
    std::size_t size() const;
    // Removes every key, in memory and on disk.
    [[nodiscard]] bool clear();
    // Writes the open store; true when there is nothing to write.
    [[nodiscard]] bool flush();

private:
    rt::StoreDatabase* m_db = nullptr;
    rt::Store* m_store = nullptr;
};

}  // namespace game
