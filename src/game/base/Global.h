#pragma once

#include <memory>
#include <string>

namespace rt {
class AssetStore;
class Container;
class Stage;
}  // namespace rt

namespace game {

class Game;
class gameEngine;
class SoundAsset;
class TutorialManager;
class QuestManager;
class EventManager;
class WindowManager;

// The one service object: the display layers, the asset stores, the sound facade, the
// managers, the save stores, paths and extensions, and the two mute switches.
// Created by the first getInstance(); filled by init() and by the root display.
class Global {
public:
    static Global& getInstance();
    // The instance when it exists, else nullptr (services that may run without one).
    static Global* find();
    // Drops the instance (tests); the next getInstance() makes a fresh one.
    static void reset();
    ~Global();

    // Runs once; a later call changes nothing.
    void init(bool hd = true, bool encrypt = false);

    bool MuteMusic() const { return m_muteMusic; }
    void setMuteMusic(bool on);
    bool MuteSound() const { return m_muteSound; }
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
    bool _onFade = false;
    std::unique_ptr<SoundAsset> _soundAsset;
    // The per-screen store (purged at every screen change) and the permanent one.
    std::unique_ptr<rt::AssetStore> assetManager;
    std::unique_ptr<rt::AssetStore> permanentAssetManager;
    std::string graphicsPath;
    std::string soundsPath;
    float scale = 1.0f;
    std::string pngExtension = ".png";
    std::string jpgExtension = ".jpg";
    bool firstInit = false;

private:
    Global() = default;
    bool m_muteMusic = false;
    bool m_muteSound = false;
};

}  // namespace game
