#pragma once

#include "game/managers/WindowData.h"

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace rt {
class Container;
class DisplayObject;
class Json;
}  // namespace rt

namespace game {

// A window's widgets by name: the layouts fill "widgetBG", "widgetNotifMenu",
// "widgetNotifInfo", "buttonLeft", "buttonRight", "buttonMiddle" and "closeButton".
using ObjectsDictionary = std::map<std::string, std::shared_ptr<rt::DisplayObject>, std::less<>>;

// What the window manager knows of a window class. A window is a class of static members,
// declared in the namespace of the screen folder it belongs to (game::windows::AllScreen for
// the windows of every screen), in src/game/windows/<ScreenFolder>/<Class>.h, and named by
// its qualified name "windows.<ScreenFolder>::<Class>":
//
//   namespace game::windows::AllScreen {
//   class WExample : public WindowStatics<WExample> {    // container, objectsDictionary
//   public:
//       static constexpr std::string_view qualifiedName = "windows.AllScreen::WExample";
//       struct Shown { int page = 0; bool operator==(const Shown&) const = default; };  // optional
//       static inline Shown shown;                       // what one showing holds
//       static void show(const WindowData* data);        // data is null when none
//       static void handleButton(const std::string& id);
//       static void kill();                              // optional
//       static rt::Json stateJson();                     // optional: its state section
//   };
//   }
//
// WindowClass::of<WExample>() gives its descriptor, made and registered once under the
// qualified name; the simple name is the part after the last colon. Several screens have a
// window of one simple name (WPauseGame), so code names windows by their qualified names.
// Every window is one line of its folder's windows/<ScreenFolder>/WindowTable.cpp, registered
// at start-up, so that it is found by name before anything has opened it.
class WindowClass {
public:
    using ShowFn = void (*)(const WindowData*);
    using ButtonFn = void (*)(const std::string&);
    using KillFn = void (*)();
    using StateFn = rt::Json (*)();
    using CheckFn = bool (*)();

    template <typename W>
    static const WindowClass& of() {
        static const WindowClass& registered = add(make<W>());
        return registered;
    }
    // A registered class by its qualified name, or by a simple name that only one registered
    // class has; nullptr otherwise (a simple name two classes share is refused, with an error
    // logged that names them).
    static const WindowClass* find(std::string_view name);
    static std::vector<const WindowClass*> registered();
    // Every registered class's statics back to none: no container, an empty dictionary, a
    // fresh Shown, and the class's own `static void reset()` when it has one (tests, the end
    // of the run).
    static void resetAll();

    const std::string& qualifiedName() const { return m_qualified; }
    const std::string& simpleName() const { return m_simple; }
    bool hasDictionary() const { return m_dictionary != nullptr; }
    bool hasKill() const { return m_kill != nullptr; }
    bool hasState() const { return m_state != nullptr; }
    // The window's state section (hasState() only).
    rt::Json state() const;
    // Whether its Shown is as a fresh one (true for a window without one).
    bool shownIsFresh() const { return !m_shownFresh || m_shownFresh(); }

    // The class's static members.
    std::shared_ptr<rt::Container>& container() const { return *m_container; }
    ObjectsDictionary* objectsDictionary() const { return m_dictionary; }
    void show(const WindowData* data) const { m_show(data); }
    void handleButton(const std::string& id) const { m_handleButton(id); }
    void kill() const {
        if (m_kill) m_kill();
    }
    void resetStatics() const;

    WindowClass(const WindowClass&) = delete;
    WindowClass& operator=(const WindowClass&) = delete;
    WindowClass(WindowClass&&) = default;

private:
    WindowClass() = default;

    // "windows.<ScreenFolder>::<Class>", checked by hand: the sanitizer build does not take the
    // string_view search members in constant expressions.
    static constexpr bool wellFormed(std::string_view name) {
        constexpr std::string_view prefix = "windows.";
        if (name.size() < prefix.size()) return false;
        for (std::size_t i = 0; i < prefix.size(); ++i)
            if (name[i] != prefix[i]) return false;
        for (std::size_t i = prefix.size(); i + 1 < name.size(); ++i)
            if (name[i] == ':' && name[i + 1] == ':') return true;
        return false;
    }

    template <typename W>
    static WindowClass make() {
        static_assert(wellFormed(W::qualifiedName), "a window's qualifiedName is \"windows.<ScreenFolder>::<Class>\"");
        WindowClass c;
        c.m_qualified = std::string(W::qualifiedName);
        auto colon = c.m_qualified.find_last_of(':');
        c.m_simple = colon == std::string::npos ? c.m_qualified : c.m_qualified.substr(colon + 1);
        c.m_container = &W::container;
        if constexpr (requires { W::objectsDictionary; }) c.m_dictionary = &W::objectsDictionary;
        c.m_show = &W::show;
        c.m_handleButton = &W::handleButton;
        if constexpr (requires { W::kill(); }) c.m_kill = &W::kill;
        if constexpr (requires { W::reset(); }) c.m_reset = &W::reset;
        if constexpr (requires { W::shown; }) {
            c.m_resetShown = [] { W::shown = {}; };
            c.m_shownFresh = [] { return W::shown == std::remove_cvref_t<decltype(W::shown)>{}; };
        }
        if constexpr (requires { &W::stateJson; }) c.m_state = &W::stateJson;
        return c;
    }
    // Registers once per qualified name; a second class of the same name is a mistake.
    static const WindowClass& add(WindowClass c);

    std::string m_qualified;
    std::string m_simple;
    std::shared_ptr<rt::Container>* m_container = nullptr;
    ObjectsDictionary* m_dictionary = nullptr;
    ShowFn m_show = nullptr;
    ButtonFn m_handleButton = nullptr;
    KillFn m_kill = nullptr;
    KillFn m_reset = nullptr;
    KillFn m_resetShown = nullptr;
    CheckFn m_shownFresh = nullptr;
    StateFn m_state = nullptr;
};

}  // namespace game
