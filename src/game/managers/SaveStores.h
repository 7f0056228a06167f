#pragma once

#include "game/managers/SaveManager.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <string_view>

namespace rt {
class StoreDatabase;
}

namespace game {

// The save stores of the run: the store database in the private storage folder, the
// universal save and the current profile's store on it, and the run-time clock the backup
// throttle reads. The saved-state classes reach the stores here and nowhere else.
class SaveStores {
public:
    static SaveStores& getInstance();
    // Drops the stores and the database (the end of the run; tests).
    static void reset();

    SaveManager dataUniversal;  // the universal save, open for the whole run
    SaveManager dataPlayer;     // the current profile's store, reopened by every profile load

    // Opens the database in storageDir (created when missing) and the universal save of
    // that name on it. False when the database cannot be opened: every store is then empty
    // and every write does nothing, so the game runs unsaved.
    bool open(const std::filesystem::path& storageDir, std::string_view universalName);
    void close();

    // The private storage folder ("" before open): the backups live here.
    const std::filesystem::path& storageDir() const { return m_storageDir; }
    rt::StoreDatabase* database() const { return m_db.get(); }

    // Milliseconds of run time, for the backup throttle, from the source the shell sets (0
    // without one: the stores know no clock of their own).
    double runTimeMs() const;
    void setRunTimeSource(std::function<double()> source) { m_runTime = std::move(source); }
    bool hasRunTimeSource() const { return static_cast<bool>(m_runTime); }

    static constexpr std::string_view kDatabaseFile = "saves.db";

    ~SaveStores();

private:
    SaveStores() = default;
    std::filesystem::path m_storageDir;
    std::unique_ptr<rt::StoreDatabase> m_db;
    std::function<double()> m_runTime;
};

}  // namespace game
