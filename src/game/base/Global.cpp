#include "game/base/Global.h"

#include "game/TGlobalClass.h"
#include "game/TPlayerData.h"
#include "game/TSaveData.h"
#include "runtime/app/App.h"
#include "runtime/core/Log.h"
#include "runtime/store/StoreDatabase.h"

#include <system_error>

namespace game {

Global& Global::getInstance() {
    static Global g;
    return g;
}

Global::~Global() = default;

bool Global::initSaves(const std::filesystem::path& storageDir) {
    closeSaves();
    m_storageDir = storageDir;
    std::error_code ec;
    std::filesystem::create_directories(storageDir, ec);
    if (ec) rt::Log::error("saves: cannot create the storage folder: " + ec.message());
    m_db = rt::StoreDatabase::open(storageDir / kDatabaseFile);
    dataUniversal.setDatabase(m_db.get());
    dataPlayer.setDatabase(m_db.get());
    dataUniversal.setupSharedObject(TGlobalClass::gameSaveName);
    TPlayerData::init();
    TSaveData::init();
    return m_db != nullptr;
}

double Global::runTimeMs() const {
    if (m_runTime) return m_runTime();
    if (rt::App* app = rt::App::find()) return app->gameTime() * 1000.0;
    return 0;
}

void Global::closeSaves() {
    dataUniversal = SaveManager();
    dataPlayer = SaveManager();
    m_db.reset();
    m_storageDir.clear();
}

void Global::reset() {
    Global& g = getInstance();
    g.closeSaves();
    g.m_runTime = {};
}

}  // namespace game
