#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace rt {
class DisplayObject;
}

namespace game {

class Global;
class Screens;

// The base of every screen. A screen is not a display object: it draws into the shared
// screen layer, loads into the per-screen asset store and is driven by the transition,
// which kills the old screen and starts the new one behind the shut gates. Screens live
// for the whole run and are restarted for every visit.
class ScreenBase {
public:
    explicit ScreenBase(int id, std::string className) : id(id), m_className(std::move(className)) {}
    virtual ~ScreenBase() = default;
    ScreenBase(const ScreenBase&) = delete;
    ScreenBase& operator=(const ScreenBase&) = delete;

    int id = 0;
    bool ready = false;
    const std::string& className() const { return m_className; }

    // Makes this screen current and records its id; overrides call it first.
    virtual void Start();
    // Current without starting (the loading screen at start-up).
    virtual void PreStart();
    virtual void loadAssets();
    virtual void initialize(bool buildInterface = true);
    virtual void buildUI();
    virtual void Update() {}
    virtual void onButtonClicked(const std::string& name) {}
    virtual void OnKeyDown(int keyCode) {}
    // Leaves the shared layers, windows, pools and per-screen store empty; overrides free
    // their own objects first and call it last. Safe to run more than once.
    virtual void Kill();

    std::map<std::string, std::shared_ptr<rt::DisplayObject>> _objects;

protected:
    Global* _global = nullptr;
    Screens* _screens = nullptr;

private:
    std::string m_className;
    bool m_initOnce = false;
};

}  // namespace game
