#pragma once

#include "game/managers/SaveStores.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace rt {
class AssetStore;
class Container;
class Stage;
class SkeletonFactory;
class StoreDatabase;
}  // namespace rt

namespace game {

class Game;
class gameEngine;
class SoundAsset;
class TutorialManager;
class QuestManager;
class EventManager;
class WindowManager;
class ScreenShot;

// The one service object: the display layers, the asset stores, the sound facade, the
// managers, the save stores, paths and extensions, and the two mute switches.
// Created by the first getInstance(); filled by init() and by the root display.
class Global {
public:
    static Global& getInstance();
    // The instance when it exists, else nullptr (services that may run without one).
    static Global* find();
    // Drops the instance with its saves (tests); the next getInstance() makes a fresh one.
    static void reset();
    ~Global();

    // Runs once; a later call changes nothing. The saves open in storageFolder (set it
    // first; empty runs unsaved).
    void init(bool hd = true, bool encrypt = false);
    std::filesystem::path storageFolder;

    // The mute switches of the sound facade (off while there is none).
    bool MuteMusic() const;
    void setMuteMusic(bool on);
    bool MuteSound() const;
    void setMuteSound(bool on);

    // Set by the root display.
    Game* _game = nullptr;
    std::shared_ptr<rt::Container> _gameS;
    std::shared_ptr<rt::Container> gateLayer;
    std::shared_ptr<TutorialManager> tutorialManager;
    // The window layer (the third layer of Game).
    std::shared_ptr<WindowManager> windowManager;
    std::shared_ptr<QuestManager> questManager;
    std::shared_ptr<EventManager> eventManager;
    // Set by Main right after init.
    rt::Stage* _stage = nullptr;

    // Set by init.
    gameEngine* _gameEngine = nullptr;
    // A screen change is fading (the root display's transition; false without one).
    bool _onFade() const;
    std::unique_ptr<SoundAsset> _soundAsset;
    // The throne room's camera; its gallery is made at init.
    std::unique_ptr<ScreenShot> _screenshot;
    // The per-screen store (purged at every screen change) and the permanent one.
    std::unique_ptr<rt::AssetStore> assetManager;
    std::unique_ptr<rt::AssetStore> permanentAssetManager;
    // Every speaker's skeleton is built here and runs on its one clock; factoryClockTime is
    // the tween time of the clock's last advance (-1 before the first).
    std::unique_ptr<rt::SkeletonFactory> factory;
    double factoryClockTime = -1;
    std::string graphicsPath;
    std::string soundsPath;
    float scale = 1.0f;
    std::string pngExtension = ".png";
    std::string jpgExtension = ".jpg";
    bool firstInit = false;

    // The application directory: the content folder that holds settings.xml (set by Main
    // before init; empty takes the App's options). Content paths are written as the game
    // names them ("data/graphic/hd/x.png", "data/sounds/", "branding"); contentPath maps
    // them into this folder.
    std::filesystem::path appFolder;
    std::filesystem::path contentPath(std::string_view path) const;

    // Opens the save stores (SaveStores) in the private storage folder and restores the
    // saves: TPlayerData::init, then TSaveData::init, which loads the last player's profile.
    // Configure DebugProfiles before. False when the database cannot be opened: the game
    // then runs unsaved.
    bool initSaves(const std::filesystem::path& storageDir);

    // The save stores' folder, database and run-time clock (see SaveStores).
    const std::filesystem::path& storageDir() const { return SaveStores::getInstance().storageDir(); }
    rt::StoreDatabase* database() const { return SaveStores::getInstance().database(); }
    double runTimeMs() const { return SaveStores::getInstance().runTimeMs(); }
    void setRunTimeSource(std::function<double()> source) {
        SaveStores::getInstance().setRunTimeSource(std::move(source));
    }

    // Drops the stores and the database (the end of the run; tests).
    void closeSaves();

    static constexpr std::string_view kDatabaseFile = SaveStores::kDatabaseFile;

private:
    Global();
};

}  // namespace game
