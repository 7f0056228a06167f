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

// The one service object. So far it holds the save stores and the private storage folder;
// the start-up work (asset stores, sound, managers, screens) extends it.
class Global {
public:
    static Global& getInstance();
    Global(const Global&) = delete;
    Global& operator=(const Global&) = delete;
    ~Global();

    SaveManager dataUniversal;  // the universal save, open for the whole run
    SaveManager dataPlayer;     // the current profile's store, reopened by every profile load

    // Opens the store database in the private storage folder (created when missing),
    // opens dataUniversal on the universal save and restores the saves: TPlayerData::init,
    // then TSaveData::init, which loads the last player's profile. Configure DebugProfiles
    // before. False when the database cannot be opened: the game then runs unsaved.
    bool initSaves(const std::filesystem::path& storageDir);

    // The private storage folder ("" before initSaves): the backups live here.
    const std::filesystem::path& storageDir() const { return m_storageDir; }
    rt::StoreDatabase* database() const { return m_db.get(); }

    // Milliseconds of run time, for the backup throttle: the App's game time unless a
    // source was set.
    double runTimeMs() const;
    void setRunTimeSource(std::function<double()> source) { m_runTime = std::move(source); }

    // Drops the stores and the database (the end of the run; tests).
    void closeSaves();
    // closeSaves and the run-time source (tests).
    static void reset();

    static constexpr std::string_view kDatabaseFile = "saves.db";

private:
    Global() = default;

    std::filesystem::path m_storageDir;
    std::unique_ptr<rt::StoreDatabase> m_db;
    std::function<double()> m_runTime;
};

}  // namespace game
