/*
 * Owns the single service object and fills it at start-up. init first settles extensions, folders
 * and scale, then builds the asset stores, engine, sound and screenshot services from them, then
 * opens the saves, applies the saved mute switches and finally lets the loading screen prepare.
 * The save stores are a separate singleton that is opened and dropped from here, so the life of
 * the saves follows that of this object.
 */
#include "game/base/Global.h"

#include "game/TGlobalClass.h"
#include "game/TPlayerData.h"
#include "game/TSaveData.h"
#include "game/base/Game.h"
#include "game/base/ScreenBase.h"
#include "game/base/Screens.h"
#include "game/base/SoundAsset.h"
#include "game/base/gameEngine.h"
#include "game/managers/EventManager.h"
#include "game/managers/QuestManager.h"
#include "game/managers/TutorialManager.h"
#include "game/managers/WindowManager.h"
#include "game/utilities/ScreenShot.h"
#include "runtime/app/App.h"
#include "runtime/assets/AssetStore.h"
#include "runtime/core/Log.h"
#include "runtime/display/Container.h"
#include "runtime/files/Paths.h"
#include "runtime/skeleton/SkeletonFactory.h"
#include "runtime/store/StoreDatabase.h"

#include <system_error>

namespace game {
namespace {
// The holder may be empty, which is how find() can report that no instance exists without making
// one. As a function-local static it is built at first use, so no other file's static
// initialisation order matters.
std::unique_ptr<Global>& instance() {
    static std::unique_ptr<Global> g;
    return g;
}
}  // namespace

Global& Global::getInstance() {
    auto& g = instance();
    if (!g) g.reset(new Global());
    return *g;
}

Global* Global::find() { return instance().get(); }

// unique_ptr clears its pointer before it deletes the object, so find() already gives nullptr
// while the destructor closes the saves.
void Global::reset() { instance().reset(); }

Global::Global() : factory(std::make_unique<rt::SkeletonFactory>()) {}

Global::~Global() { closeSaves(); }

// The flag is set before any work, so a nested call made during start-up returns at once instead
// of building the services twice.
void Global::init(bool hd, bool encrypt) {
    if (firstInit) return;
    firstInit = true;
    pngExtension = encrypt ? ".ean" : ".png";
    jpgExtension = encrypt ? ".eag" : ".jpg";
    soundsPath = "data/sounds/";
    graphicsPath = hd ? "data/graphic/hd/" : "data/graphic/sd/";
    scale = hd ? 1.0f : 0.8f;
    // A folder set beforehand wins over the App's options. With neither, it stays empty and
    // contentPath gives relative paths.
    if (appFolder.empty()) {
        if (rt::App* app = rt::App::find()) appFolder = rt::Paths::resolve(app->options()).appDir();
    }
    assetManager = std::make_unique<rt::AssetStore>(scale);
    permanentAssetManager = std::make_unique<rt::AssetStore>(scale);
    _gameEngine = &gameEngine::getInstance();
    _soundAsset = std::make_unique<SoundAsset>();
    _soundAsset->firstInit();
    _screenshot = std::make_unique<ScreenShot>();
    if (rt::App* app = rt::App::find())
        _screenshot->documentsFolder = rt::Paths::resolve(app->options()).documentsDir();
    if (!_screenshot->documentsFolder.empty()) _screenshot->createFolder();
    // Opens the universal save, then TPlayerData::init and TSaveData::init (field names
    // before the last player's profile loads).
    if (!storageFolder.empty()) initSaves(storageFolder);
    // The switches come after initSaves, so that they take the restored values, and after
    // _soundAsset is made, because the setters do nothing without it.
    setMuteSound(TSaveData::state().muteSound);
    setMuteMusic(TSaveData::state().muteMusic);
    // This runs last, when the stores, sound and saves are in place.
    if (ScreenBase* loading = Screens::getInstance().byId(ScreenId::LOADINGSCREEN_ID)) loading->PreStart();
}

bool Global::_onFade() const { return _game && _game->transition().fading(); }

std::filesystem::path Global::contentPath(std::string_view path) const {
    // "data/..." is the content folder itself; anything else ("branding", "bin/...") lies inside it too,
    // so one folder holds all the content.
    constexpr std::string_view kData = "data/";
    // The "data/" prefix is dropped because appFolder stands for it: "data/sounds/a" becomes
    // appFolder/"sounds/a", while "branding" becomes appFolder/"branding".
    if (path.substr(0, kData.size()) == kData) return appFolder / std::filesystem::path(path.substr(kData.size()));
    if (path == "data") return appFolder;
    return appFolder / std::filesystem::path(path);
}

bool Global::initSaves(const std::filesystem::path& storageDir) {
    SaveStores& stores = SaveStores::getInstance();
    // The result is kept for the caller; both init calls below run even when opening failed.
    const bool opened = stores.open(storageDir, TGlobalClass::gameSaveName);
    // The backup throttle counts the App's game time unless a test set a clock of its own.
    if (!stores.hasRunTimeSource()) {
        // The App is looked up at each call, so the source holds no pointer that could outlive it.
        // Seconds become milliseconds: 2.5 gives 2500.
        stores.setRunTimeSource([] {
            rt::App* app = rt::App::find();
            return app ? app->gameTime() * 1000.0 : 0.0;
        });
    }
    TPlayerData::init();
    TSaveData::init();
    return opened;
}

void Global::closeSaves() { SaveStores::reset(); }

bool Global::MuteMusic() const { return _soundAsset && _soundAsset->MuteMusic(); }
bool Global::MuteSound() const { return _soundAsset && _soundAsset->MuteSound(); }

void Global::setMuteMusic(bool on) {
    if (_soundAsset) _soundAsset->setMuteMusic(on);
}

void Global::setMuteSound(bool on) {
    if (_soundAsset) _soundAsset->setMuteSound(on);
}

}  // namespace game
