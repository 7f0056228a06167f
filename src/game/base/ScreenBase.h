#pragma once

#include "game/base/ScreenId.h"
#include "runtime/core/Signal.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace rt {
class AssetStore;
class DisplayObject;
class TextureAtlas;
class XmlDocument;
}  // namespace rt

namespace game {

class Global;
class Screens;
class WindowClass;
class cButton;
class cImage;

// The base of every screen. A screen is not a display object: it draws into the shared
// screen layer, loads into the per-screen asset store and is driven by the transition,
// which kills the old screen and starts the new one behind the shut gates. Screens live
// for the whole run and are restarted for every visit: what a visit builds lives in the
// screen's Visit (made by Start, dropped by Kill); a field outside it carries over.
//
// Life cycle: Start (frame rate, onStart, loadAssets: queueFiles) -> (load in later frames) ->
// initialize (background, atlas, build) -> ready = true (set by the subclass) -> Update,
// onButtonClicked, OnKeyDown -> Kill (onKill, the visit dropped, the shared layers emptied).
// A screen adds to its start through the hooks onStart, queueFiles and build only.
// The files of a screen are named after its class: <class>_BG (background), <class> (atlas)
// and data/UI/<class>Pos.xml (layout); any of them may be absent. One that is there but
// does not load stops the game with its name (a background is left out instead).
class ScreenBase {
public:
    ScreenBase(ScreenId id, std::string_view className) : id(id), m_className(className) {}
    virtual ~ScreenBase();
    ScreenBase(const ScreenBase&) = delete;
    ScreenBase& operator=(const ScreenBase&) = delete;

    ScreenId id;
    bool ready = false;
    const std::string& className() const { return m_className; }

    // Makes this screen current and records its id, makes the visit, sets the frame rate,
    // runs onStart and then loadAssets.
    void Start();
    // Current without starting (the loading screen at start-up).
    void PreStart();
    // Ends the visit: onKill, then the visit (with its connections) is dropped and the
    // screen layer, windows, pools, animation clock and per-screen store are left empty and
    // the tutorial hidden. Safe to run more than once; nothing while killable() says no.
    void Kill();

    // Enqueues the screen's files (queueFiles, then the four named after the class) in the
    // per-screen store and loads them; the loading line shows the progress, initialize() runs
    // from the completion, in a later frame.
    void loadAssets();
    // The background and the atlas from the store, then build().
    void initialize();
    // Builds the layout's images, buttons and texts on the screen layer. Throws LayoutError
    // for an image or button whose texture is not named or not in its atlas.
    virtual void buildUI();
    // Once per frame, before the transition's step.
    virtual void Update() {}
    // A layout button's key when it fires.
    virtual void onButtonClicked(const std::string& name) {}
    virtual void OnKeyDown(int keyCode) {}

    // Frames per second while the screen runs.
    virtual int frameRate() const { return 60; }
    // A change to this screen shows a tip behind the shut gates and waits for a tap.
    virtual bool showsTips() const { return false; }
    // Focus loss while the screen is ready (and no dialogue waits): the screen pauses its
    // play; then its pauseWindow() opens unless a window is open already.
    virtual void pauseOnFocusLoss() {}
    virtual const WindowClass* pauseWindow() const { return nullptr; }
    // Focus return; windowOpen tells whether a window covers the screen.
    virtual void resumeOnFocusReturn(bool windowOpen) {}

    // Runs a step of a screen's start (Start, initialize) so that a mistake in its content
    // is logged and leaves the screen not ready. False on failure, with the reason in *why.
    bool runGuarded(const char* step, const std::function<void()>& fn, std::string* why = nullptr);

    // Every object buildUI built, by key, and the layout buttons in file order (emptied by Kill).
    std::map<std::string, std::shared_ptr<rt::DisplayObject>> _objects;
    std::vector<std::shared_ptr<cButton>> _buttons;
    std::shared_ptr<rt::TextureAtlas> imageAtlas;
    std::shared_ptr<cImage> background;

protected:
    // What one visit of the screen holds. A screen with per-visit members of its own derives
    // `struct Visit : ScreenBase::Visit` and returns one from makeVisit().
    struct Visit {
        virtual ~Visit() = default;
        // The layout buttons' links to onButtonClicked.
        std::vector<rt::Connection> links;
    };
    virtual std::shared_ptr<Visit> makeVisit() const { return std::make_shared<Visit>(); }
    // The running visit as the screen's own Visit type (null outside a visit).
    template <typename V>
    V* visitAs() const {
        return static_cast<V*>(m_visit.get());
    }
    // Expires with the visit: callbacks that may arrive after Kill hold it.
    std::weak_ptr<Visit> visitToken() const { return m_visit; }

    // The screen cannot be used without its layout file (a missing one stops the game).
    virtual bool needsLayout() const { return false; }
    // The screen's files did not load or build: the game stops with the reason, naming the
    // file, instead of waiting on the loading screen.
    void failLoad(const std::string& problem);

    // The screen's own start and end of a visit (see Start and Kill).
    virtual void onStart() {}
    // The screen's own files, queued before those named after its class.
    virtual void queueFiles(rt::AssetStore& store) {}
    // What the screen builds once its files are in; the default is the layout alone.
    virtual void build() { buildUI(); }
    // False for a screen with no files in the per-screen store (Start then loads nothing).
    virtual bool loadsFiles() const { return true; }
    virtual void onKill() {}
    // False while the screen must not be torn down (Kill then does nothing).
    virtual bool killable() const { return true; }

    Global* _global = nullptr;
    Screens* _screens = nullptr;

    // Builds the items of a layout document (buildUI with the document in hand).
    void buildLayout(const rt::XmlDocument& doc);

private:
    std::string m_className;
    bool m_initOnce = false;
    std::shared_ptr<Visit> m_visit;
};

}  // namespace game
