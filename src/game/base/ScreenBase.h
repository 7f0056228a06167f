#pragma once

#include "runtime/core/Signal.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace rt {
class DisplayObject;
class TextureAtlas;
class XmlDocument;
}  // namespace rt

namespace game {

class Global;
class Screens;
class cButton;
class cImage;

// The base of every screen. A screen is not a display object: it draws into the shared
// screen layer, loads into the per-screen asset store and is driven by the transition,
// which kills the old screen and starts the new one behind the shut gates. Screens live
// for the whole run and are restarted for every visit, so their fields carry over.
//
// Life cycle: Start -> loadAssets -> (load in later frames) -> initialize -> buildUI ->
// ready = true (set by the subclass) -> Update, onButtonClicked, OnKeyDown -> Kill.
// The files of a screen are named after its class: <class>_BG (background), <class> (atlas)
// and data/UI/<class>Pos.xml (layout); any of them may be absent.
class ScreenBase {
public:
    explicit ScreenBase(int id, std::string className) : id(id), m_className(std::move(className)) {}
    virtual ~ScreenBase();
    ScreenBase(const ScreenBase&) = delete;
    ScreenBase& operator=(const ScreenBase&) = delete;

    int id = 0;
    bool ready = false;
    const std::string& className() const { return m_className; }

    // Makes this screen current and records its id; overrides call it first, then set the
    // frame rate and (all but the loading screen) call loadAssets().
    virtual void Start();
    // Current without starting (the loading screen at start-up).
    virtual void PreStart();
    // Enqueues the screen's files in the per-screen store and loads them; the loading line
    // shows the progress, initialize() runs from the completion, in a later frame.
    // Overrides enqueue their own files first.
    virtual void loadAssets();
    // The background and the atlas from the store, then buildUI() when asked.
    virtual void initialize(bool buildInterface = true);
    // Builds the layout's images, buttons and texts on the screen layer. Throws LayoutError
    // for an image or button whose texture is not named or not in its atlas.
    virtual void buildUI();
    // Once per frame, before the transition's step.
    virtual void Update() {}
    // A layout button's key when it fires.
    virtual void onButtonClicked(const std::string& name) {}
    virtual void OnKeyDown(int keyCode) {}
    // Leaves the screen layer, windows, pools, animation clock and per-screen store empty
    // and hides the tutorial; overrides free their own objects first and call it last.
    // Safe to run more than once.
    virtual void Kill();

    // Runs a step of a screen's start (Start, initialize) so that a mistake in its content
    // is logged and leaves the screen not ready instead of ending the run. False on failure.
    bool runGuarded(const char* step, const std::function<void()>& fn);

    // Every object buildUI built, by key, and the layout buttons in file order.
    std::map<std::string, std::shared_ptr<rt::DisplayObject>> _objects;
    std::vector<std::shared_ptr<cButton>> _buttons;
    std::shared_ptr<rt::TextureAtlas> imageAtlas;
    std::shared_ptr<cImage> background;

protected:
    Global* _global = nullptr;
    Screens* _screens = nullptr;

    // Builds the items of a layout document (buildUI with the document in hand).
    void buildLayout(const rt::XmlDocument& doc);

private:
    std::string m_className;
    bool m_initOnce = false;
    std::vector<rt::Connection> m_buttonLinks;
    // Dropped by Kill, so a load still under way can never reach a killed visit.
    std::shared_ptr<int> m_visit;
};

}  // namespace game
