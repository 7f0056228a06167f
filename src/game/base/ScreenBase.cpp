/*
 * Runs a screen from start to teardown. Start makes the screen current, opens a new visit and
 * queues the files that exist; when the queue is done, initialize sets the background and the
 * atlas and calls build. The layout file then becomes images, buttons and texts on the game layer,
 * also kept by key in _objects. Kill ends the visit and takes all of this down again. The visit is
 * the shared thread: load callbacks hold it weakly and do nothing once it is gone.
 */
#include "game/base/ScreenBase.h"

#include "game/base/Game.h"
#include "game/base/Global.h"
#include "game/base/LayoutFile.h"
#include "game/base/Screens.h"
#include "game/base/cButton.h"
#include "game/base/cImage.h"
#include "game/base/cTextField.h"
#include "game/base/gameEngine.h"
#include "game/managers/TutorialManager.h"
#include "game/managers/WindowManager.h"
#include "runtime/app/App.h"
#include "runtime/assets/AssetStore.h"
#include "runtime/core/Log.h"
#include "runtime/display/AnimationClock.h"
#include "runtime/display/Container.h"
#include "runtime/render/TextureAtlas.h"
#include "runtime/xml/XmlDocument.h"

#include <array>
#include <cmath>
#include <exception>
#include <filesystem>
#include <iterator>
#include <vector>

namespace game {

ScreenBase::~ScreenBase() = default;

void ScreenBase::Start() {
    gameEngine::getInstance()._currentScreen = this;
    // The lookups and the first clearing happen once per object; between later visits it is Kill
    // that empties the two collections.
    if (!m_initOnce) {
        m_initOnce = true;
        _global = &Global::getInstance();
        _screens = &Screens::getInstance();
        _objects.clear();
        _buttons.clear();
    }
    // The visit must exist before onStart and loadAssets, since the load callbacks and the button
    // listeners hang on it.
    m_visit = makeVisit();
    Screens::currentSceneID = id;
    if (auto* app = rt::App::find()) app->setFrameRate(frameRate());
    onStart();
    if (loadsFiles()) loadAssets();
}

void ScreenBase::PreStart() { gameEngine::getInstance()._currentScreen = this; }

// Runs one step and turns a standard exception into false: it logs the screen and step, passes the
// text to why if asked, and marks the screen not ready.
bool ScreenBase::runGuarded(const char* step, const std::function<void()>& fn, std::string* why) {
    try {
        fn();
        return true;
    } catch (const std::exception& e) {
        rt::Log::error(m_className + "." + step + ": " + e.what());
        if (why) *why = e.what();
        ready = false;
        return false;
    }
}

void ScreenBase::loadAssets() {
    Global& g = Global::getInstance();
    // Returning here also means that initialize isn't called from this start.
    if (!g.assetManager) return;  // a shell without stores (tests of the layout alone)
    rt::AssetStore& store = *g.assetManager;
    // The screen's own files join the same queue, so they are loaded by the time the callback
    // below runs.
    queueFiles(store);
    // Every one of the four may be absent; only those that exist are asked for.
    const std::string files[] = {g.graphicsPath + m_className + "_BG" + g.jpgExtension,
                                 g.graphicsPath + m_className + g.pngExtension, g.graphicsPath + m_className + ".xml",
                                 "data/UI/" + m_className + "Pos.xml"};
    std::array<bool, 4> present{};
    for (std::size_t i = 0; i < present.size(); ++i) {
        const std::filesystem::path path = g.contentPath(files[i]);
        // With an error code, exists() reports trouble with the path as "not there" instead of
        // throwing.
        std::error_code ec;
        present[i] = std::filesystem::exists(path, ec);
        if (present[i]) store.enqueue(path);
    }
    // Held weakly so that a load still running doesn't keep the visit alive. If the screen is
    // killed, or killed and started again, callbacks from the old visit find it expired.
    std::weak_ptr<Visit> visit = m_visit;
    store.loadQueue(
        [visit](double ratio) {
            if (visit.expired()) return;
            Game* game = Global::getInstance()._game;
            if (!game) return;
            // The ratio runs up to 1 and is shown as a rounded percentage: 0.456 reads "46 %".
            game->setLoadingText("loading... " + std::to_string(static_cast<int>(std::lround(ratio * 100))) + " %");
            if (ratio >= 1) game->setLoadingText("Now Loading...");
        },
        [this, visit, files = std::vector<std::string>(std::begin(files), std::end(files)), present] {
            if (visit.expired()) return;
            rt::AssetStore& loaded = *Global::getInstance().assetManager;
            // A background that does not load is left out (the store logged it); an atlas or
            // a layout that is there but does not load, or a layout the screen cannot go
            // without, stops the game with the file named: never a loading screen for ever.
            std::string problem;
            if (present[0] && !loaded.getTexture(m_className + "_BG"))
                rt::Log::warning(m_className + ": the background " + files[0] + " is left out");
            // Either file of the pair is enough to expect an atlas, so a picture without its XML,
            // or the reverse, counts as a problem too.
            if ((present[1] || present[2]) && !loaded.getTextureAtlas(m_className))
                problem = "the atlas " + files[1] + " with " + files[2] + " does not load";
            else if (present[3] && !loaded.getXml(m_className + "Pos"))
                problem = "the layout " + files[3] + " does not load";
            else if (!present[3] && needsLayout())
                problem = "the layout " + files[3] + " is missing";
            if (problem.empty()) {
                std::string why;
                if (runGuarded(
                        "initialize", [this] { initialize(); }, &why))
                    return;
                // An exception from initialize, such as a LayoutError, takes the same way out as a
                // file that didn't load.
                problem = why;
            }
            failLoad(problem);
        });
}

// Ends the start-up with a message naming the screen. With an app it goes to fail(); without one
// it is only logged.
void ScreenBase::failLoad(const std::string& problem) {
    ready = false;
    const std::string why = "the screen " + m_className + ": " + problem;
    if (auto* app = rt::App::find())
        app->fail(why);
    else
        rt::Log::error(why);
}

void ScreenBase::initialize() {
    Global& g = Global::getInstance();
    rt::AssetStore& store = *g.assetManager;
    if (rt::TexturePtr bg = store.getTexture(m_className + "_BG")) {
        background = cImage::create(bg);
        background->setName(m_className + "_BG");
        background->setBlendMode(rt::BlendMode::None);  // opaque: drawn without blending
        background->setTouchable(false);
        // Index 0 puts the background behind whatever the layer already holds.
        if (g._gameS) g._gameS->addChildAt(background, 0);
    }
    // Set before build(), because buildLayout takes its textures from this atlas. It stays null
    // for a screen without one.
    imageAtlas = store.getTextureAtlas(m_className);
    build();
}

void ScreenBase::buildUI() {
    Global& g = Global::getInstance();
    rt::XmlPtr doc = g.assetManager->getXml(m_className + "Pos");
    // No layout is a valid case here; loadAssets has already stopped the screens that need one.
    if (!doc) return;
    buildLayout(*doc);
}

// Creates the items in file order, so later ones are drawn over earlier ones. An item without a
// usable texture throws and ends the build, leaving the objects made before it on the layer until
// Kill.
void ScreenBase::buildLayout(const rt::XmlDocument& doc) {
    Global& g = Global::getInstance();
    rt::Container* layer = g._gameS.get();
    for (const LayoutFile::Item& item : LayoutFile::parse(doc)) {
        rt::TexturePtr texture;
        if (item.kind != LayoutFile::Kind::Text) {
            if (item.texture.empty()) throw LayoutError(LayoutFile::kNoTextureMessage);
            const std::string name = item.textureName();
            const rt::TextureAtlas* atlas = nullptr;
            if (item.fromWindowAtlas()) {
                // Without a window manager the atlas stays null, and the missing texture is
                // reported below like a wrong name.
                if (g.windowManager) atlas = g.windowManager->windowAtlas.get();
            } else {
                atlas = imageAtlas.get();
            }
            if (atlas) texture = atlas->getTexture(name);
            if (!texture)
                throw LayoutError("the texture \"" + item.texture + "\" of \"" + item.key + "\" in data/UI/" +
                                  m_className + "Pos.xml is not in " +
                                  (item.fromWindowAtlas() ? std::string("the window atlas")
                                                          : "the atlas " + g.graphicsPath + m_className + ".xml"));
        }
        std::shared_ptr<rt::DisplayObject> object;
        switch (item.kind) {
            case LayoutFile::Kind::Image: {
                auto image = cImage::create(texture);
                image->setTouchable(false);
                // The pivot at half the size makes the layout's position the centre: an image 100
                // wide at x 300 covers 250 to 350 when unscaled.
                image->setPivot(image->imageWidth() / 2, image->imageHeight() / 2);
                image->setPosition(item.locX, item.locY);
                if (item.scaleX) image->setScaleX(*item.scaleX);
                if (item.scaleY) image->setScaleY(*item.scaleY);
                object = image;
                break;
            }
            case LayoutFile::Kind::Button: {
                auto button = cButton::create(texture, item.btnText, item.font, item.size, item.color);
                button->setPivot(texture->width() / 2, texture->height() / 2);
                button->setPosition(item.locX, item.locY);
                button->setName(item.key);
                if (item.baseScale) button->setBaseScale(*item.baseScale);
                const std::string key = item.key;
                // The listener captures this, so its link is stored in the visit and let go with
                // it. With no visit open, the button is built but clicks lead nowhere.
                if (m_visit)
                    m_visit->links.push_back(button->addEventListener(
                        rt::EventType::Triggered, [this, key](rt::Event&) { onButtonClicked(key); }));
                _buttons.push_back(button);
                object = button;
                break;
            }
            case LayoutFile::Kind::Text: {
                auto text = cTextField::create(item.width, item.height, item.text, item.font, item.size, item.color);
                // Another value, or none, leaves the text field's own default alignment.
                if (item.hAlign == "left")
                    text->setHAlign(rt::HAlign::Left);
                else if (item.hAlign == "right")
                    text->setHAlign(rt::HAlign::Right);
                else if (item.hAlign == "center")
                    text->setHAlign(rt::HAlign::Center);
                text->setTouchable(false);
                text->setPivot(item.width / 2, item.height / 2);
                text->setPosition(item.locX, item.locY);
                object = text;
                break;
            }
        }
        if (layer) layer->addChild(object);
        // A repeated key replaces the entry in the map, while the earlier object stays on the
        // layer.
        _objects[item.key] = object;
    }
}

void ScreenBase::Kill() {
    if (!killable()) return;
    // Without an open visit, as on a second Kill, onKill is skipped but the cleanup still runs;
    // its steps tolerate what is already gone.
    if (m_visit) onKill();
    Global* g = Global::find();
    ready = false;
    // Dropped after onKill, which can still use the visit, and before the teardown, so a late load
    // callback can't build onto a cleared layer.
    m_visit.reset();
    if (g && g->_gameS) g->_gameS->removeAll(true);
    if (auto* clock = rt::AnimationClock::find()) clock->purge();
    if (g && g->windowManager) g->windowManager->hideAllWindow();
    _buttons.clear();
    if (background) {
        background->removeFromParent(true);
        background.reset();
    }
    // Objects built while there was no game layer, or since moved elsewhere, are caught here.
    for (auto& entry : _objects) {
        if (entry.second) entry.second->removeFromParent(true);
    }
    _objects.clear();
    imageAtlas.reset();
    // The purge comes after the screen has let go of its objects and its atlas.
    if (g && g->assetManager) g->assetManager->purge();
    if (g && g->windowManager) g->windowManager->killWindow();
    if (g && g->tutorialManager) {
        g->tutorialManager->hideTutorial(false);
        // Both counters go back to -1, so the next screen doesn't take up this one's dialogue.
        g->tutorialManager->currentDialogueID = -1;
        g->tutorialManager->dialogueCounter = -1;
    }
}

}  // namespace game
