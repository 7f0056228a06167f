#include "game/managers/SaveStores.h"

#include "runtime/app/App.h"
#include "runtime/core/Log.h"
#include "runtime/store/StoreDatabase.h"

#include <system_error>

namespace game {
namespace {
std::unique_ptr<SaveStores>& instance() {
    static std::unique_ptr<SaveStores> s;
    return s;
}
}  // namespace

SaveStores& SaveStores::getInstance() {
    auto& s = instance();
    if (!s) s.reset(new SaveStores());
    return *s;
}

void SaveStores::reset() { instance().reset(); }

SaveStores::~SaveStores() { close(); }

bool SaveStores::open(const std::filesystem::path& storageDir, std::string_view universalName) {
    close();
    m_storageDir = storageDir;
    std::error_code ec;
    std::filesystem::create_directories(storageDir, ec);
    if (ec) rt::Log::error("saves: cannot create the storage folder: " + ec.message());
    m_db = rt::StoreDatabase::open(storageDir / kDatabaseFile);
    dataUniversal.setDatabase(m_db.get());
    dataPlayer.setDatabase(m_db.get());
    dataUniversal.setupSharedObject(universalName);
    return m_db != nullptr;
}

void SaveStores::close() {
    dataUniversal = SaveManager();
    dataPlayer = SaveManager();
    m_db.reset();
    m_storageDir.clear();
}

double SaveStores::runTimeMs() const {
    if (m_runTime) return m_runTime();
    if (rt::App* app = rt::App::find()) return app->gameTime() * 1000.0;
    return 0;
}

}  // namespace game
