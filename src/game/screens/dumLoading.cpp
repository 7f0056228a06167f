#include "game/screens/dumLoading.h"

#include "game/LanguageClass.h"
#include "game/TGlobalClass.h"
#include "game/base/Game.h"
#include "game/base/Global.h"
#include "game/base/SoundAsset.h"
#include "game/base/cImage.h"
#include "game/managers/EventManager.h"
#include "game/managers/QuestManager.h"
#include "game/managers/TutorialManager.h"
#include "game/managers/WindowManager.h"
#include "game/screens/AchievementScreen.h"
#include "game/screens/DecorScreen.h"
#include "game/screens/LogoClip.h"
#include "game/screens/MainMenuScreen.h"
#include "game/screens/Screens.h"
#include "runtime/app/App.h"
#include "runtime/assets/AssetStore.h"
#include "runtime/audio/AudioSystem.h"
#include "runtime/core/Log.h"
#include "runtime/display/Container.h"
#include "runtime/files/Files.h"
#include "runtime/input/TouchEvent.h"
#include "runtime/render/TextureAtlas.h"
#include "runtime/tween/TweenEngine.h"
#include "runtime/xml/XmlDocument.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>

namespace game {
namespace {

constexpr int kFrameRate = 30;

std::string lower(std::string s) {
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

bool endsWith(const std::string& s, const char* end) {
    const std::size_t n = std::char_traits<char>::length(end);
    return s.size() >= n && s.compare(s.size() - n, n, end) == 0;
}

// The rows of a content table: the root's children named `row`.
template <typename F>
void eachRow(const rt::XmlPtr& doc, const char* row, F&& f) {
    if (!doc) return;
    for (const rt::XmlElement& n : doc->root().children(row)) f(n);
}

std::string text(const rt::XmlElement& n, const char* child) { return n.childText(child); }

// The game-wide helpers' view of the scene, tips, collection and recipe tables.
TGlobalClass::Content contentFrom(const rt::AssetStore& store, const std::string& tipsName) {
    TGlobalClass::Content c;
    eachRow(store.getXml("SceneInfo"), "Info", [&](const rt::XmlElement& n) {
        c.sceneInfo.push_back({text(n, "Scene"), text(n, "Item_Drop")});
    });
    eachRow(store.getXml(tipsName), "TipsAndFacts", [&](const rt::XmlElement& n) {
        c.tips.push_back({text(n, "Category"), text(n, "Comments"), text(n, "Text")});
    });
    eachRow(store.getXml("Item_Collection"), "ItemCollection", [&](const rt::XmlElement& n) {
        TGlobalClass::CollectionRow row;
        std::size_t i = 0;
        for (const rt::XmlElement& item : n.children("Item"))
            if (i < row.Item.size()) row.Item[i++] = item.text();
        c.collections.push_back(row);
    });
    eachRow(store.getXml("Item_Craft"), "ItemCraft", [&](const rt::XmlElement& n) {
        TGlobalClass::RecipeRow row;
        std::size_t i = 0;
        for (const rt::XmlElement& item : n.children("Item"))
            if (i < row.Item.size()) row.Item[i++] = item.text();
        std::string q = text(n, "Quantity");
        i = 0;
        for (std::size_t start = 0; start <= q.size() && i < row.Quantity.size();) {
            std::size_t comma = q.find(',', start);
            if (comma == std::string::npos) comma = q.size();
            row.Quantity[i++] = std::atoi(q.substr(start, comma - start).c_str());
            start = comma + 1;
        }
        c.recipes.push_back(row);
    });
    return c;
}

}  // namespace

dumLoading::dumLoading() : ScreenBase(0, "dumLoading") {}

dumLoading::~dumLoading() = default;

void dumLoading::Start() {
    ScreenBase::Start();
    if (auto* app = rt::App::find()) app->setFrameRate(kFrameRate);
    if (TGlobalClass::state().desktopVersion)
        startSplashes();
    else
        onSplashComplete();
}

void dumLoading::startSplashes() {
    m_stage = Stage::Splash;
    onLoadProgress = true;
    Global& g = Global::getInstance();
    const auto entries = rt::files::list(g.contentPath("branding"));
    bool any = false;
    if (entries) {
        for (const auto& e : *entries) {
            if (e.folder) continue;
            const std::string name = lower(e.name);
            if (!endsWith(name, ".jpg") && !endsWith(name, ".png")) continue;
            g.assetManager->enqueue(g.contentPath("branding") / e.name);
            any = true;
        }
    }
    if (!any) {
        onLoadProgress = false;
        onSplashComplete();
        return;
    }
    std::weak_ptr<int> alive = m_alive;
    g.assetManager->loadQueue([](double) {},
                              [this, alive] {
                                  if (!alive.expired()) onSplashesLoaded();
                              });
}

void dumLoading::onSplashesLoaded() {
    Global& g = Global::getInstance();
    for (const rt::TexturePtr& texture : g.assetManager->getTextures()) {
        if (!texture) break;
        auto splash = cImage::create(texture);
        splash->setPivot(splash->imageWidth() / 2, splash->imageHeight() / 2);
        splash->setPosition(512, 300);
        splash->setAlpha(0);
        splash->setTouchable(false);
        cImage* raw = splash.get();
        m_splashTouches.push_back(
            splash->on<rt::TouchEvent>(rt::EventType::Touch, [this, raw](rt::TouchEvent& e) { onSplashTouch(e, raw); }));
        if (g._gameS) g._gameS->addChild(splash);
        splashAr.push_back(std::move(splash));
    }
    loadedCount = static_cast<int>(splashAr.size());
    showSplash();
    onLoadProgress = false;
    ready = true;
}

void dumLoading::showSplash() {
    if (showCount >= loadedCount) {
        onSplashComplete();
        return;
    }
    auto splash = splashAr[static_cast<std::size_t>(showCount)];
    splash->setTouchable(true);
    ++showCount;
    std::weak_ptr<int> alive = m_alive;
    rt::TweenEngine::current().to(splash, splashFadeDuration,
                                  rt::TweenVars().prop("alpha", 1).onComplete([this, alive] {
                                      if (alive.expired()) return;
                                      m_splashCall = rt::TweenEngine::current().delayedCall(splashDuration, [this, alive] {
                                          if (!alive.expired()) hideSplash();
                                      });
                                  }));
}

void dumLoading::hideSplash() {
    if (showCount <= 0) return;
    const std::size_t i = static_cast<std::size_t>(showCount - 1);
    auto splash = splashAr[i];
    splash->setTouchable(false);
    if (i < m_splashTouches.size()) m_splashTouches[i].disconnect();
    std::weak_ptr<int> alive = m_alive;
    rt::TweenEngine::current().to(splash, splashFadeDuration,
                                  rt::TweenVars().prop("alpha", 0).onComplete([this, alive] {
                                      if (!alive.expired()) showSplash();
                                  }));
}

void dumLoading::onSplashTouch(rt::TouchEvent& e, cImage* splash) {
    if (!e.getTouch(splash, rt::TouchPhase::Began)) return;
    if (showCount <= 0 || splashAr[static_cast<std::size_t>(showCount - 1)].get() != splash) return;
    if (m_splashCall) m_splashCall->kill();
    m_splashCall.reset();
    rt::TweenEngine::current().killTweensOf(splash);
    hideSplash();
}

void dumLoading::onSplashComplete() {
    m_stage = Stage::Logo;
    Global& g = Global::getInstance();
    m_logo = std::make_unique<LogoClip>(nullptr);
    // The picture comes through the per-screen store; the clip counts its frames meanwhile.
    const auto logoFile = g.contentPath(g.graphicsPath + "logo" + g.pngExtension);
    if (rt::files::isFile(logoFile)) {
        g.assetManager->enqueue(logoFile);
        std::weak_ptr<int> alive = m_alive;
        g.assetManager->loadQueue([](double) {},
                                  [this, alive] {
                                      if (alive.expired() || !m_logo) return;
                                      m_logo->setTexture(Global::getInstance().assetManager->getTexture("logo"));
                                  });
    }
    if (auto* app = rt::App::find())
        m_logoFrames = app->addPhaseHandler(rt::FramePhase::RootFrame, [this](double) { logoFrame(); });
}

void dumLoading::logoFrame() {
    if (!m_logo) return;
    if (m_logo->currentFrame() < m_logo->totalFrames()) {
        m_logo->advance();
        return;
    }
    // The last frame has been shown.
    m_logo->remove();
    m_logoFrames.disconnect();
    beginLoadingFiles();
}

std::vector<std::string> dumLoading::permanentFiles() const {
    Global& g = Global::getInstance();
    const bool desktop = TGlobalClass::state().desktopVersion;
    const std::string& gp = g.graphicsPath;
    std::vector<std::string> files = {
        gp + "window" + g.pngExtension, gp + "window.xml", gp + "gate_BG.jpg",
        "data/Vallor_Decor.xml",        "data/DecorPos.xml",  "data/Level_Reward.xml",
        "data/SceneInfo.xml",           "data/Achievements.xml", "data/Vallor_Events.xml",
        "data/Item_Collection.xml",     "data/Item_Craft.xml",   "data/Trade.xml",
        desktop ? "data/Vallor_Quests_PC.xml" : "data/Vallor_Quests.xml",
        desktop ? "data/Vallor_TipsFacts_PC.xml" : "data/Vallor_TipsFacts.xml",
        desktop ? "data/Vallor_Dialogs_PC.xml" : "data/Vallor_Dialogs.xml",
    };
    for (const char* who : {"willy", "edward", "eville"}) {
        const std::string base = gp + "conversation/" + who;
        files.push_back(base + g.pngExtension);
        files.push_back(base + ".xml");
        files.push_back(base + "sk.xml");
    }
    return files;
}

void dumLoading::beginLoadingFiles() {
    m_stage = Stage::Loading;
    Global& g = Global::getInstance();
    rt::AssetStore& store = *g.permanentAssetManager;
    auto sounds = g.contentPath(g.soundsPath);
    if (!rt::files::isFolder(sounds)) sounds = g.contentPath("bin/" + g.soundsPath);
    // Effects decode on the loader thread; the music tracks stream as they play.
    rt::audio::AudioSystem::decodeAssetSounds([](const std::string& name) { return SoundBank::upper(name).starts_with("BGM_"); });
    if (rt::files::isFolder(sounds)) store.enqueue(sounds);
    else rt::Log::warning("no sounds folder: the game runs silent");
    for (const std::string& file : permanentFiles()) store.enqueue(g.contentPath(file));

    // The localisation comes with the permanent files, so no caption is looked up before it.
    m_pending = 2;
    std::weak_ptr<int> alive = m_alive;
    rt::files::readTextAsync(g.contentPath("data/EnglishText.csv"), [this, alive](rt::files::TextResult r) {
        if (alive.expired()) return;
        if (r.ok()) {
            m_localisation = std::move(r.text);
            m_localisationRead = true;
        } else {
            rt::Log::warning("the localisation table could not be read: " + r.error);
        }
        filesArrived();
    });
    store.loadQueue([](double) {},
                    [this, alive] {
                        if (!alive.expired()) filesArrived();
                    });
}

void dumLoading::filesArrived() {
    if (--m_pending == 0) onLoadComplete();
}

void dumLoading::onLoadComplete() {
    if (m_stage == Stage::Done) return;
    m_stage = Stage::Done;
    handOver();
}

void dumLoading::handOver() {
    Global& g = Global::getInstance();
    rt::AssetStore& store = *g.permanentAssetManager;
    auto& screens = Screens::getInstance();
    const bool desktop = TGlobalClass::state().desktopVersion;
    m_handOver.clear();

    if (m_localisationRead) LanguageClass::buildTable(m_localisation);
    m_localisation.clear();
    m_handOver.push_back("localisation");

    auto* audio = rt::audio::AudioSystem::find();
    for (const std::string& name : store.getSoundNames()) {
        rt::SoundFilePtr file = store.getSound(name);
        if (!file) continue;
        rt::audio::SoundPtr sound = rt::audio::AudioSystem::loaded(*file);
        if (!sound) sound = audio ? audio->load(file->path) : rt::audio::Sound::null(name);
        g._soundAsset->addSound(name, std::move(sound));
    }
    m_handOver.push_back("sounds");

    rt::TextureAtlasPtr window = store.getTextureAtlas("window");
    if (!window) rt::Log::error("the window atlas is missing");
    if (g.tutorialManager) {
        g.tutorialManager->atlas = window;
        g.tutorialManager->init();
    }
    m_handOver.push_back("tutorialManager");
    if (g.windowManager) {
        g.windowManager->windowAtlas = window;
        g.windowManager->initWindow();
    }
    m_handOver.push_back("windowManager");

    screens._decorScreen->decorXML = store.getXml("Vallor_Decor");
    screens._decorScreen->collectionXML = store.getXml("Item_Collection");
    screens._decorScreen->craftXML = store.getXml("Item_Craft");
    screens._achievementScreen->xml = store.getXml("Achievements");
    screens._achievementScreen->setAchievement();
    screens._decorScreen->decorPosXML = store.getXml("DecorPos");
    m_handOver.push_back("tables");

    const std::string suffix = desktop ? "_PC" : "";
    if (g.questManager) g.questManager->questXML = store.getXml("Vallor_Quests" + suffix);
    TGlobalClass::setContent(contentFrom(store, "Vallor_TipsFacts" + suffix));
    if (g.tutorialManager) g.tutorialManager->dialogueXML = store.getXml("Vallor_Dialogs" + suffix);
    m_handOver.push_back("variant");

    if (g.eventManager) g.eventManager->init();
    m_handOver.push_back("eventManager");

    if (Game* game = g._game) {
        if (rt::TexturePtr gate = store.getTexture("gate_BG")) {
            for (const auto& leaf : {game->gateLeft, game->gateRight}) {
                leaf->setTexture(gate);
                leaf->readjustSize();
            }
        } else {
            rt::Log::warning("the gate picture is missing");
        }
        m_handOver.push_back("gates");
        game->fadeToScreen(screens._mainMenuScreen.get(), 1, 1, false, true);
    }
    m_handOver.push_back("fadeToScreen");
}

void dumLoading::Kill() {
    if (onLoadProgress) return;
    m_alive = std::make_shared<int>(0);
    m_logoFrames.disconnect();
    m_logo.reset();
    if (m_splashCall) m_splashCall->kill();
    m_splashCall.reset();
    m_splashTouches.clear();
    for (auto& splash : splashAr) splash->removeFromParent(true);
    splashAr.clear();
    if (auto* g = Global::find(); g && g->assetManager) g->assetManager->purge();
    ready = false;
}

}  // namespace game
