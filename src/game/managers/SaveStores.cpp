/*
 * Owns the store database of the run and hands it to the two save managers. open creates the
 * folder, opens or recovers the database and opens the universal store; close undoes this in an
 * order that leaves no manager pointing at a dead database. One lazily created instance holds
 * everything until reset.
 */
#include "game/managers/SaveStores.h"

#include "runtime/core/Log.h"
#include "runtime/files/Files.h"
#include "runtime/store/StoreDatabase.h"

#include <chrono>
#include <cstdio>
#include <string>
#include <system_error>

namespace game {
namespace {
std::unique_ptr<SaveStores>& instance() {
    static std::unique_ptr<SaveStores> s;
    return s;
}
}  // namespace

// After reset the next call builds a fresh, unopened instance, so a reference kept from before
// must not be used again.
SaveStores& SaveStores::getInstance() {
    auto& s = instance();
    if (!s) s.reset(new SaveStores());
    return *s;
}

void SaveStores::reset() { instance().reset(); }

SaveStores::~SaveStores() { close(); }

bool SaveStores::open(const std::filesystem::path& storageDir, std::string_view universalName) {
    // Opening twice is allowed: the earlier database is let go before the new one is opened.
    close();
    m_storageDir = storageDir;
    std::error_code ec;
    std::filesystem::create_directories(storageDir, ec);
    if (ec) rt::Log::error("saves: cannot create the storage folder: " + ec.message());
    rt::files::removeLeftoverTemps(storageDir);
    // An unreadable database is moved aside and the stores refill from the backups as they
    // open; storage that cannot be written opens read-only and the run goes on unsaved.
    const auto stamp =
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch())
            .count();
    rt::StoreDatabase::Opened opened = rt::StoreDatabase::openOrRecover(storageDir / kDatabaseFile, stamp);
    m_db = std::move(opened.db);
    if (m_db && m_db->readOnly()) {
        const char* message = "the saves cannot be written (read-only storage): progress will not be kept";
        std::fprintf(stderr, "castle: %s\n", message);
        rt::Log::warning(std::string("saves: ") + message);
    }
    // Both managers get the database, but only the universal store is opened here; dataPlayer
    // stays without a store until a name is set up on it.
    dataUniversal.setDatabase(m_db.get());
    dataPlayer.setDatabase(m_db.get());
    dataUniversal.setupSharedObject(universalName);
    return m_db != nullptr;
}

void SaveStores::close() {
    // The managers hold bare pointers into the database, so they are emptied before it is
    // destroyed. The run-time source is kept.
    dataUniversal = SaveManager();
    dataPlayer = SaveManager();
    m_db.reset();
    m_storageDir.clear();
}

double SaveStores::runTimeMs() const { return m_runTime ? m_runTime() : 0; }

}  // namespace game
