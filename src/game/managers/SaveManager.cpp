/*
 * Gives the game one store of the database to read, change and flush, and turns every call into a
 * harmless no-op when no store is open. A database must be set before setupSharedObject, which
 * picks the store the other methods then work on. Writes to disk pass the read-only check first,
 * then the test fault, then the store itself.
 */
#include "game/managers/SaveManager.h"

#include "runtime/core/Log.h"
#include "runtime/store/StoreDatabase.h"

namespace game {
namespace {

// One predicate shared by all managers, built at first use.
SaveManager::WriteFault& writeFault() {
    static SaveManager::WriteFault fault;
    return fault;
}

}  // namespace

void SaveManager::setWriteFault(WriteFault fault) { writeFault() = std::move(fault); }

bool SaveManager::readOnly() const { return m_db && m_db->readOnly(); }

bool SaveManager::unreadable(std::string_view key) const {
    return m_store && m_store->unreadableKeys().count(key) != 0;
}

void SaveManager::setupSharedObject(std::string_view name) {
    if (!m_db) {
        rt::Log::warning("saves: no store database; \"" + std::string(name) + "\" is not kept");
        m_store = nullptr;
        return;
    }
    // The pointer is borrowed from the database, so it must not be used after the database is
    // gone.
    m_store = &m_db->store(name);
}

std::optional<rt::Value> SaveManager::getData(std::string_view key) const {
    if (!m_store) return std::nullopt;
    return m_store->get(key);
}

void SaveManager::setData(const std::string& key, rt::Value value) {
    if (m_store) m_store->set(key, std::move(value));
}

std::size_t SaveManager::size() const { return m_store ? m_store->size() : 0; }

// An injected fault returns before the store is touched, so its keys stay as they were.
bool SaveManager::clear() {
    if (!m_store) return true;
    if (readOnly()) {
        (void)m_store->clear();  // for this run only
        return true;
    }
    if (writeFault() && writeFault()(m_store->name())) return false;
    return m_store->clear();
}

bool SaveManager::flush() {
    if (!m_store || readOnly()) return true;
    // The first call fetches the predicate to see whether one is set; invoking an empty
    // std::function would throw.
    if (writeFault() && writeFault()(m_store->name())) {
        rt::Log::error("saves: writing the store \"" + m_store->name() + "\" failed");
        return false;
    }
    if (m_store->flush()) return true;
    rt::Log::error("saves: writing the store \"" + m_store->name() + "\" failed");
    return false;
}

}  // namespace game
