#pragma once

#include "runtime/store/Value.h"

#include <cstddef>
#include <functional>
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

    // The open store, or nullptr before setupSharedObject (or after close).
    rt::Store* so() const { return m_store; }
    // Leaves the store: nothing is read from or written to it any more.
    void close() { m_store = nullptr; }
    // The storage cannot be written: flush keeps the changes in memory and reports success
    // (the game said once that progress will not be kept).
    bool readOnly() const;
    // The key is in the database but its value did not decode.
    bool unreadable(std::string_view key) const;

    std::optional<rt::Value> getData(std::string_view key) const;
    void setData(const std::string& key, rt::Value value);
    std::size_t size() const;
    // Removes every key, in memory and on disk.
    [[nodiscard]] bool clear();
    // Writes the open store; true when there is nothing to write.
    [[nodiscard]] bool flush();

    // Tests: flush of a store whose name the predicate picks fails, as a full disk would.
    using WriteFault = std::function<bool(std::string_view storeName)>;
    static void setWriteFault(WriteFault fault);

private:
    rt::StoreDatabase* m_db = nullptr;
    rt::Store* m_store = nullptr;
};

}  // namespace game
