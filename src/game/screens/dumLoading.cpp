/*
 * Runs the start of the game in stages: branding splashes on desktop, the logo clip, the permanent
 * files, then the hand-over that fills the global tables and asks for the main menu. Each stage
 * starts the next when it ends, usually from a callback. What belongs to one run lives in the
 * Visit, and the loader, file and tween callbacks test a visit token first, so a late one does
 * nothing after the screen is gone. onKill drops the handlers, the pending call and the pictures.
 */
#include "game/screens/dumLoading.h"

#include "runtime/core/Numbers.h"

#include "game/LanguageClass.h"
#include "game/TGlobalClass.h"
#include "game/base/Game.h"
#include "game/base/Global.h"
#include "game/base/LoadingHandOver.h"
#include "game/base/Screens.h"
#include "game/base/SoundAsset.h"
#include "game/base/cImage.h"
#include "game/items/ItemTables.h"
#include "game/managers/QuestManager.h"
#include "game/managers/TutorialManager.h"
#include "game/screens/LogoClip.h"
#include "game/screens/MainMenuScreen.h"
#include "runtime/app/App.h"
#include "runtime/assets/AssetStore.h"
#include "runtime/audio/AudioSystem.h"
#include "runtime/core/Log.h"
#include "runtime/core/Strings.h"
#include "runtime/display/Container.h"
#include "runtime/files/Files.h"
#include "runtime/input/TouchEvent.h"
#include "runtime/tween/TweenEngine.h"
#include "runtime/xml/XmlDocument.h"

#include <algorithm>
#include <cstdlib>

namespace game {
namespace {

// The rows of a content table: the root's children named `row`.
template <typename F>
void eachRow(const rt::XmlPtr& doc, const char* row, F&& f) {
    // A missing document counts as an empty table, so the lists built from it stay empty.
    if (!doc) return;
    for (const rt::XmlElement& n : doc->root().children(row)) f(n);
}

std::string text(const rt::XmlElement& n, const char* child) { return n.childText(child); }

// The game-wide helpers' view of the scene, tips, collection and recipe tables.
TGlobalClass::Content contentFrom(const rt::AssetStore& store, const std::string& tipsName) {
    TGlobalClass::Content c;
    eachRow(store.getXml("SceneInfo"), "Info", [&](const rt::XmlElement& n) {
        // The braces fill the row by position, so the texts must keep the order of the row's
        // fields.
        c.sceneInfo.push_back({text(n, "Scene"), text(n, "Item_Drop")});
    });
    eachRow(store.getXml(tipsName), "TipsAndFacts", [&](const rt::XmlElement& n) {
        c.tips.push_back({text(n, "Category"), text(n, "Comments"), text(n, "Text")});
    });
    // Rows that cannot be claimed are named once, here, for the whole run.
    c.collections = ItemTables::collections(store.getXml("Item_Collection").get());
    c.recipes = ItemTables::recipes(store.getXml("Item_Craft").get());
    ItemTables::logProblems(c.collections, c.recipes);
    return c;
}

}  // namespace

// Registering at construction puts the steps in place before any load can reach handOver.
dumLoading::dumLoading() : ScreenBase(kId, kClassName) { registerHandOver(); }

dumLoading::~dumLoading() = default;

dumLoading::Visit::~Visit() = default;

std::shared_ptr<ScreenBase::Visit> dumLoading::makeVisit() const { return std::make_shared<Visit>(); }

void dumLoading::onStart() {
    // Other platforms skip the splashes and go straight to the logo.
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
    int shown = 0;
    // A folder that cannot be listed is treated like one without pictures.
    if (entries) {
        for (const auto& e : *entries) {
            if (e.folder) continue;
            // The lower-case copy serves the extension test only; the file is queued under its
            // real name, which matters where file names are case-sensitive.
            const std::string name = rt::toLower(e.name);
            if (!rt::endsWith(name, ".jpg") && !rt::endsWith(name, ".png")) continue;
            // Only pictures count towards the limit, and the count rises before the test: exactly
            // kMaxSplashes are queued and the next one ends the loop with a warning.
            if (++shown > kMaxSplashes) {
                rt::Log::warning("branding: more than " + std::to_string(kMaxSplashes) +
                                 " pictures; the rest are not shown");
                break;
            }
            g.assetManager->enqueue(g.contentPath("branding") / e.name);
            any = true;
        }
    }
    // With nothing queued there is no load to wait for, so the logo starts at once.
    if (!any) {
        onLoadProgress = false;
        onSplashComplete();
        return;
    }
    auto alive = visitToken();
    g.assetManager->loadQueue([](double) {},
                              [this, alive] {
                                  if (!alive.expired()) onSplashesLoaded();
                              });
}

void dumLoading::onSplashesLoaded() {
    Global& g = Global::getInstance();
    // The logo is queued into this store only in onSplashComplete, so it is not among the textures
    // here.
    for (const rt::TexturePtr& texture : g.assetManager->getTextures()) {
        if (!texture) break;
        auto splash = cImage::create(texture);
        // The pivot sits at the picture's centre, so pictures of different sizes are all centred
        // on the same point.
        splash->setPivot(splash->imageWidth() / 2, splash->imageHeight() / 2);
        splash->setPosition(512, 300);
        splash->setAlpha(0);
        splash->setTouchable(false);
        cImage* raw = splash.get();
        // Connection i belongs to picture i of splashAr; hideSplash relies on the two lists
        // growing together. The handler captures a raw pointer, because a shared one would make
        // the picture own itself through its own listener.
        visit().splashTouches.push_back(splash->on<rt::TouchEvent>(
            rt::EventType::Touch, [this, raw](rt::TouchEvent& e) { onSplashTouch(e, raw); }));
        if (g._gameS) g._gameS->addChild(splash);
        splashAr.push_back(std::move(splash));
    }
    loadedCount = static_cast<int>(splashAr.size());
    // If no texture arrived, loadedCount is 0 and this call moves straight on to the logo.
    showSplash();
    onLoadProgress = false;
    ready = true;
}

void dumLoading::showSplash() {
    // showCount is the number of pictures started so far, so the one on display is at showCount -
    // 1. With two pictures it runs 0, 1, 2, and the third call, finding 2 >= 2, ends the splashes.
    if (showCount >= loadedCount) {
        onSplashComplete();
        return;
    }
    auto splash = splashAr[static_cast<std::size_t>(showCount)];
    splash->setTouchable(true);
    ++showCount;
    auto alive = visitToken();
    rt::TweenEngine::current().to(
        splash, splashFadeDuration, rt::TweenVars().prop("alpha", 1).onComplete([this, alive] {
            if (alive.expired()) return;
            // The call is kept in the visit so that a touch or onKill can cancel the wait.
            visit().splashCall = rt::TweenEngine::current().delayedCall(splashDuration, [this, alive] {
                if (!alive.expired()) hideSplash();
            });
        }));
}

void dumLoading::hideSplash() {
    if (showCount <= 0) return;
    const std::size_t i = static_cast<std::size_t>(showCount - 1);
    auto splash = splashAr[i];
    splash->setTouchable(false);
    // Once the fade-out starts, a further touch must not begin a second one, which would call
    // showSplash twice and skip a picture.
    if (i < visit().splashTouches.size()) visit().splashTouches[i].disconnect();
    auto alive = visitToken();
    rt::TweenEngine::current().to(splash, splashFadeDuration,
                                  rt::TweenVars().prop("alpha", 0).onComplete([this, alive] {
                                      // The next picture waits for this fade to finish, so two are
                                      // never shown together.
                                      if (!alive.expired()) showSplash();
                                  }));
}

void dumLoading::onSplashTouch(rt::TouchEvent& e, cImage* splash) {
    if (!e.getTouch(splash, rt::TouchPhase::Began)) return;
    // Only the picture on display may react.
    if (showCount <= 0 || splashAr[static_cast<std::size_t>(showCount - 1)].get() != splash) return;
    // Both sources of a later hide are removed before hiding now: the pending call, and the
    // fade-in, whose completion would schedule a new call. Otherwise the same picture would be
    // hidden twice.
    if (visit().splashCall) visit().splashCall->kill();
    visit().splashCall.reset();
    rt::TweenEngine::current().killTweensOf(splash);
    hideSplash();
}

void dumLoading::onSplashComplete() {
    m_stage = Stage::Logo;
    Global& g = Global::getInstance();
    visit().logo = std::make_unique<LogoClip>(nullptr);
    // The picture comes through the per-screen store; the clip counts its frames meanwhile.
    const auto logoFile = g.contentPath(g.graphicsPath + "logo" + g.pngExtension);
    // The picture is optional: without the file the clip still counts its frames and loading
    // follows as usual.
    if (rt::files::isFile(logoFile)) {
        g.assetManager->enqueue(logoFile);
        auto alive = visitToken();
        g.assetManager->loadQueue([](double) {},
                                  [this, alive] {
                                      if (alive.expired() || !visit().logo) return;
                                      visit().logo->setTexture(Global::getInstance().assetManager->getTexture("logo"));
                                  });
    }
    if (auto* app = rt::App::find())
        visit().logoFrames = app->addPhaseHandler(rt::FramePhase::RootFrame, [this](double) { logoFrame(); });
}

void dumLoading::logoFrame() {
    if (!visit().logo) return;
    // The test comes before the step, so the last frame stays up until the next root frame before
    // the clip is removed.
    if (visit().logo->currentFrame() < visit().logo->totalFrames()) {
        visit().logo->advance();
        return;
    }
    // The last frame has been shown.
    visit().logo->remove();
    // Must happen before loading starts, or the next frame would begin the same load again.
    visit().logoFrames.disconnect();
    beginLoadingFiles();
}

std::vector<std::string> dumLoading::permanentFiles() const {
    Global& g = Global::getInstance();
    // The desktop variants end in _PC; registerHandOver builds the same names from its suffix, so
    // the two places must change together.
    const bool desktop = TGlobalClass::state().desktopVersion;
    const std::string& gp = g.graphicsPath;
    std::vector<std::string> files = {
        gp + "window" + g.pngExtension,
        gp + "window.xml",
        gp + "gate_BG.jpg",
        "data/Vallor_Decor.xml",
        "data/DecorPos.xml",
        "data/Level_Reward.xml",
        "data/SceneInfo.xml",
        "data/Achievements.xml",
        "data/Vallor_Events.xml",
        "data/Item_Collection.xml",
        "data/Item_Craft.xml",
        "data/Trade.xml",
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
    // These files go into the permanent store, unlike the splashes and the logo, because later
    // screens read them too.
    rt::AssetStore& store = *g.permanentAssetManager;
    auto sounds = g.contentPath(g.soundsPath);
    if (!rt::files::isFolder(sounds)) sounds = g.contentPath("bin/" + g.soundsPath);
    // Effects decode on the loader thread; the music tracks stream as they play.
    rt::audio::AudioSystem::decodeAssetSounds(
        [](const std::string& name) { return SoundBank::upper(name).starts_with("BGM_"); });
    // The filter that keeps BGM_ tracks undecoded is set before the folder is queued, and compares
    // upper-cased names, so "bgm_" matches as well.
    if (rt::files::isFolder(sounds))
        store.enqueue(sounds);
    else
        rt::Log::warning("no sounds folder: the game runs silent");
    for (const std::string& file : permanentFiles()) store.enqueue(g.contentPath(file));

    // The localisation comes with the permanent files, so no caption is looked up before it.
    visit().pending = 2;
    // Two arrivals are awaited, the localisation text and the store's queue, in either order. The
    // count is set before both start, so an early finish cannot bring it to zero alone.
    auto alive = visitToken();
    rt::files::readTextAsync(g.contentPath("data/EnglishText.csv"), [this, alive](rt::files::TextResult r) {
        if (alive.expired()) return;
        if (r.ok()) {
            visit().localisation = std::move(r.text);
            // The flag tells an empty table that was read from one that could not be read.
            visit().localisationRead = true;
        } else {
            rt::Log::warning("the localisation table could not be read: " + r.error);
        }
        // A failed read counts as an arrival too; otherwise the game would wait here for good.
        filesArrived();
    });
    store.loadQueue([](double) {},
                    [this, alive] {
                        if (!alive.expired()) filesArrived();
                    });
}

void dumLoading::filesArrived() {
    if (--visit().pending == 0) onLoadComplete();
}

void dumLoading::onLoadComplete() {
    if (m_stage == Stage::Done) return;
    // Set before the hand-over runs, so that a repeated call returns at the guard above.
    m_stage = Stage::Done;
    handOver();
}

void dumLoading::handOver() {
    Global& g = Global::getInstance();
    // Null means the text was not read. The pointer leads into the visit, so the text has to stay
    // untouched until run returns.
    const std::string* localisation = visit().localisationRead ? &visit().localisation : nullptr;
    m_handOver = LoadingHandOver::run({*g.permanentAssetManager, TGlobalClass::state().desktopVersion, localisation});
    // One step asks for a change of screen, so the visit is looked up again before its text is
    // freed.
    if (visitAs<Visit>()) visit().localisation.clear();
}

void dumLoading::registerHandOver() {
    using Step = LoadingHandOver::Step;
    using Context = LoadingHandOver::Context;
    // The steps capture nothing and work from the context and the globals, so they do not depend
    // on this screen object staying alive.
    LoadingHandOver::add(Step::Localisation, kClassName, [](const Context& c) {
        if (c.localisation) LanguageClass::buildTable(*c.localisation);
        return true;
    });
    // The tables of the platform variant.
    LoadingHandOver::add(Step::Variant, kClassName, [](const Context& c) {
        // find may return null, in which case the managers are skipped but the content tables are
        // still set.
        Global* g = Global::find();
        const std::string suffix = c.desktop ? "_PC" : "";
        if (g && g->questManager) {
            g->questManager->questXML = c.store.getXml("Vallor_Quests" + suffix);
            (void)g->questManager->table();  // read now, so that its mistakes are logged at load
        }
        TGlobalClass::setContent(contentFrom(c.store, "Vallor_TipsFacts" + suffix));
        if (g && g->tutorialManager) g->tutorialManager->dialogueXML = c.store.getXml("Vallor_Dialogs" + suffix);
        return true;
    });
    // The first change, to the main menu: the gates are shut already (the loading screen drew nothing).
    LoadingHandOver::add(Step::FadeToScreen, kClassName, [](const Context&) {
        Global* g = Global::find();
        if (g && g->_game) g->_game->fadeToScreen(&Screens::getInstance().get<MainMenuScreen>(), 1, 1, false, true);
        return true;
    });
}

void dumLoading::onKill() {
    Visit& v = visit();
    // The frame handler goes first, because logoFrame uses the clip released next.
    v.logoFrames.disconnect();
    v.logo.reset();
    if (v.splashCall) v.splashCall->kill();
    v.splashCall.reset();
    // The touch connections are dropped before the pictures they listen to are removed.
    v.splashTouches.clear();
    for (auto& splash : splashAr) splash->removeFromParent(true);
    splashAr.clear();
}

}  // namespace game
