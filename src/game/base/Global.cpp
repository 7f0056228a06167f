#include "game/base/Global.h"

#include "game/base/SoundAsset.h"
#include "game/base/gameEngine.h"
#include "game/managers/EventManager.h"
#include "game/managers/QuestManager.h"
#include "game/managers/TutorialManager.h"
#include "game/managers/WindowManager.h"
#include "game/screens/Screens.h"
#include "game/screens/dumLoading.h"
#include "runtime/assets/AssetStore.h"
#include "runtime/display/Container.h"

namespace game {
namespace {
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

void Global::reset() { instance().reset(); }

Global::~Global() = default;

void Global::init(bool hd, bool encrypt) {
    if (firstInit) return;
    firstInit = true;
    pngExtension = encrypt ? ".ean" : ".png";
    jpgExtension = encrypt ? ".eag" : ".jpg";
    soundsPath = "data/sounds/";
    graphicsPath = hd ? "data/graphic/hd/" : "data/graphic/sd/";
    scale = hd ? 1.0f : 0.8f;
    assetManager = std::make_unique<rt::AssetStore>(scale);
    permanentAssetManager = std::make_unique<rt::AssetStore>(scale);
    _gameEngine = &gameEngine::getInstance();
    _soundAsset = std::make_unique<SoundAsset>();
    _soundAsset->firstInit();
    setMuteSound(m_muteSound);
    setMuteMusic(m_muteMusic);
    Screens::getInstance();
    Screens::getInstance()._dumLoadingScreen->PreStart();
    _onFade = false;
}

void Global::setMuteMusic(bool on) {
    m_muteMusic = on;
    if (_soundAsset) _soundAsset->SetMusicVolume(on ? 0.0 : 1.0);
}

void Global::setMuteSound(bool on) {
    m_muteSound = on;
    if (_soundAsset) _soundAsset->SetSFXVolume(on ? 0.0 : 1.0);
}

}  // namespace game
