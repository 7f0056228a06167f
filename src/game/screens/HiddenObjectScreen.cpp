#include "game/screens/HiddenObjectScreen.h"

#include "game/ConstClass.h"
#include "game/ExtrasID.h"
#include "game/TGlobalClass.h"
#include "game/TPlayerData.h"
#include "game/base/Global.h"
#include "game/base/cImage.h"
#include "game/base/cQuad.h"
#include "game/hiddenobject/HOClass.h"
#include "game/hiddenobject/HOEffect.h"
#include "game/hiddenobject/HOCustomer.h"
#include "game/hiddenobject/HOTapRules.h"
#include "game/managers/ScoreManager.h"
#include "game/managers/TimerManager.h"
#include "game/managers/TutorialManager.h"
#include "runtime/assets/AssetStore.h"
#include "runtime/core/Log.h"
#include "runtime/display/Container.h"
#include "runtime/input/TouchEvent.h"

#include <filesystem>
#include <stdexcept>

namespace game {

const std::array<std::string, 15> HiddenObjectScreen::latarAr{
    "Road To Castle", "Castle Gate",   "Hallway", "Book Shelves",  "Queen Desk",    "Weapon Room",   "Wizard Desk",
    "Royal Kitchen",  "Wizard Room",   "Reading Room", "Gazebo",   "Tower",         "Secret Garden", "Storage Room",
    "King And Queen Bedroom"};
const std::array<std::string, 3> HiddenObjectScreen::scenePackLetter{"A", "B", "C"};

HiddenObjectScreen::HiddenObjectScreen() : PlayScreenStandIn(kId, kClassName) {}

HiddenObjectScreen::~HiddenObjectScreen() = default;

std::string HiddenObjectScreen::packName() const {
    const std::size_t scene = static_cast<std::size_t>(currentSceneIdx);
    return (scene < latarAr.size() ? latarAr[scene] : std::to_string(currentSceneIdx)) + " " + currentScenePack;
}

void HiddenObjectScreen::onStart() { choosePlay(); }

void HiddenObjectScreen::choosePlay() {
    TGlobalClass::State& g = TGlobalClass::state();
    TPlayerData::State& p = TPlayerData::state();
    auto alternate = [this] { currentScenePack = currentScenePack == "A" ? "B" : "A"; };
    if (g.arcadeMode) {
        if (p.currentLevelArcade == 0) p.currentLevelArcade = 1;
        g.HODifficulty = ConstClass::NORMAL_DIFFICULTY;
        alternate();
    } else if (g.extrasMode) {
        const auto m = static_cast<std::size_t>(g.HOGameMode);
        const int pos = m < p.currentLevelExtras.size() ? std::max(0, p.currentLevelExtras[m]) : 0;
        currentSceneIdx = pos == 0 ? 0 : std::min(pos - 1, TGlobalClass::totalScenes - 1);
        const int pack = m < p.selectedPackExtras.size() ? p.selectedPackExtras[m] : 0;
        currentScenePack = scenePackLetter[static_cast<std::size_t>(pack == 1 ? 1 : 0)];
    } else if (g.HOisQuest) {
        alternate();
    }
    if (g.HOGameMode == ConstClass::SPECIAL_MODE) currentScenePack = "C";
    if (currentSceneIdx < 0 || currentSceneIdx >= TGlobalClass::totalScenes) currentSceneIdx = 0;
    if (currentScenePack.empty()) currentScenePack = "A";
}

void HiddenObjectScreen::loadAssets() {
    Global& g = Global::getInstance();
    rt::AssetStore& store = *g.assetManager;
    const std::string stem = "ho/" + latarAr[static_cast<std::size_t>(currentSceneIdx)];
    const std::string& pack = currentScenePack;
    for (const std::string& file : {g.graphicsPath + stem + "_BG" + g.jpgExtension,
                                    g.graphicsPath + stem + "_" + pack + g.pngExtension,
                                    g.graphicsPath + stem + "_data_" + pack + ".xml",
                                    g.graphicsPath + stem + "_" + pack + ".xml"}) {
        const std::filesystem::path path = g.contentPath(file);
        std::error_code ec;
        if (std::filesystem::exists(path, ec))
            store.enqueue(path);
        else
            rt::Log::warning("HiddenObjectScreen: no file " + file);
    }
    const std::string base = latarAr[static_cast<std::size_t>(currentSceneIdx)];
    store.retainPixels(base + "_" + pack);
    if (TGlobalClass::state().HOGameMode == ExtrasID::CLUE_SEARCH_MODE) store.retainPixels(base + "_BG");
    queueEffectAssets(store);
    queueResultAssets(store);
    ScreenBase::loadAssets();
}

void HiddenObjectScreen::initialize(bool buildInterface) {
    ScreenBase::initialize(buildInterface);
    // A pack that cannot be built leaves an empty play area the player can leave, rather
    // than gates that never open.
    try {
        buildLevel();
    } catch (const std::exception& e) {
        rt::Log::error("HiddenObjectScreen: the level of " + packName() + " was not built: " + e.what());
        if (_HOClass) _HOClass->dispose();
        _HOClass.reset();
    }
    ready = true;
    if (_HOClass && TGlobalClass::state().HOGameMode != ExtrasID::MEMORYFLASH_MODE) _HOClass->tweenInCustomers();
}

void HiddenObjectScreen::buildLevel() {
    Global& g = Global::getInstance();
    rt::AssetStore& store = *g.assetManager;
    TGlobalClass::State& gc = TGlobalClass::state();
    const TPlayerData::State& p = TPlayerData::state();
    const std::string base = latarAr[static_cast<std::size_t>(currentSceneIdx)];

    HOClass::resetOptions();
    HOClass::setOptionsByMode(gc.HOGameMode, gc.HOSearchMode);
    HOOptions& o = HOClass::options();
    if (p.currentLevelArcade < 3) o.numberOfCoinsShowed = 0;

    rt::TexturePtr bgTexture = store.getTexture(base + "_BG");
    if (!bgTexture) throw std::runtime_error("scene " + base + ": no background");
    auto makeBackground = [&] {
        auto bg = cImage::create(bgTexture);
        bg->setName("background");
        bg->setBlendMode(rt::BlendMode::None);
        const float w = bg->imageWidth();
        if (o.mirrorObjects) {
            bg->setPivotX(w / 2);
            bg->setX(1024 - w / 2);
            bg->setScaleX(-1);
        } else {
            bg->setX(1024 - w);
        }
        m_links.push_back(bg->on<rt::TouchEvent>(rt::EventType::Touch, [this](rt::TouchEvent& e) { onBGTouch(e); }));
        return bg;
    };
    background = makeBackground();

    HOClass::Pack pack;
    pack.itemsAtlas = store.getTextureAtlas(base + "_" + currentScenePack);
    pack.itemsXML = store.getXml(base + "_data_" + currentScenePack);
    pack.atlasBitmap = store.getPixels(base + "_" + currentScenePack);
    pack.backgroundTexture = bgTexture;
    pack.name = packName();
    if (!o.clueSearchMode && (!pack.itemsAtlas || !pack.itemsXML))
        throw std::runtime_error("scene pack " + pack.name + ": the item atlas or layout is missing");
    _HOClass = std::make_unique<HOClass>(*this, std::move(pack), TGlobalClass::getMaxItems());

    if (gc.HOGameMode == ExtrasID::DIFFERENCE_MODE && _HOClass->zoomContainerRight) {
        auto right = makeBackground();
        right->setX(right->x() + 412);
        _HOClass->zoomContainerRight->addChildAt(right, 0);
        if (!_HOClass->differenceModeLeftSide) {
            background->setX(background->x() - 412);
            right->setX(right->x() - 412);
        }
        auto bar = cQuad::create(10, 600, 0x000000);
        bar->setX(612);
        _HOClass->zoomContainer->addChild(bar);
    }
    buildEffects();

    const bool story = gc.arcadeMode;
    scoreManager = ScoreManager::create(26 + UI_BG_offset, -15, "brady", 0xFFFFFF, story ? "MONEY" : "SCORE",
                                        story ? "$" : "");
    scoreManager->setName("scoreManager");
    g._gameS->addChild(scoreManager);
    timerManager = TimerManager::create(TGlobalClass::getTimeLeft(_HOClass->listedCount), imageAtlas, [] {});
    timerManager->setPosition(90, 15);
    g._gameS->addChild(timerManager);

    _HOClass->initCustomers();
    correctClicks = missClicks = itemsFound = moneyGotFromCoins = 0;
    usedHint = false;
    swiftHandsTimer = 0;
    paused = false;
    // The first slot to arrive starts the timer.
    timerManager->timer().paused = true;
}

void HiddenObjectScreen::onBGTouch(rt::TouchEvent& e) {
    if (!ready || !_HOClass || !background) return;
    if (TutorialManager* t = Global::getInstance().tutorialManager.get(); t && !t->canClickThisButton("background"))
        return;
    rt::DisplayObject* target = e.currentTarget();
    if (const rt::Touch* began = e.getTouch(target, rt::TouchPhase::Began)) {
        m_bgTouch = true;
        m_bgX = began->globalX;
        m_bgY = began->globalY;
        return;
    }
    const rt::Touch* ended = e.getTouch(target, rt::TouchPhase::Ended);
    if (!ended || !m_bgTouch) return;
    m_bgTouch = false;
    if (!HOTapRules::isTap(m_bgX, m_bgY, ended->globalX, ended->globalY)) return;
    HOCustomer::chainBonus = 0;
    _HOClass->wrongClick(nullptr);
}

void HiddenObjectScreen::onKill() {
    m_links.clear();
    disposeEffects();
    if (_HOClass) _HOClass->dispose();
    _HOClass.reset();
    if (timerManager) timerManager->dispose();
    if (scoreManager) scoreManager->dispose();
    timerManager.reset();
    scoreManager.reset();
    swiftHandsTimes.clear();
    TGlobalClass::state().HOisQuest = false;
    PlayScreenStandIn::onKill();
}

}  // namespace game
