/*
 * Connects the window layer to the script harness. The window classes are registered first, then
 * the state sections and the two commands are added. Whatever needs the window manager looks it up
 * when it runs, so installing does not require one to exist. open-window turns its KEY=VALUE
 * arguments into typed data through dataValue, and a failed command is reported by throwing
 * HarnessError.
 */
#include "game/windows/AllScreen/WindowHarness.h"

#include "runtime/core/Numbers.h"

#include "game/base/Global.h"
#include "game/managers/WindowManager.h"
#include "game/windows/WindowTables.h"
#include "runtime/harness/Harness.h"

#include <cerrno>
#include <climits>
#include <cstdlib>

namespace game {
namespace {

WindowManager* manager() {
    Global* g = Global::find();
    return g ? g->windowManager.get() : nullptr;
}

// A data value as written in a script: true/false, a whole number, a number, else the text.
WindowData::Value dataValue(const std::string& v) {
    if (v == "true") return true;
    if (v == "false") return false;
    char* end = nullptr;
    // strtol reports overflow through errno but does not clear it, so an old error would otherwise
    // make a good number look too large.
    errno = 0;
    const long n = std::strtol(v.c_str(), &end, 10);
    // The whole text must be used up and fit an int: 12 becomes an int, while 12.5 and 3000000000
    // go on to the check for other numbers.
    if (!v.empty() && *end == '\0' && errno == 0 && n >= INT_MIN && n <= INT_MAX) return static_cast<int>(n);
    (void)std::strtod(v.c_str(), &end);
    // Only where strtod stopped matters, not its result: 12abc stays text. strtod also accepts nan
    // and inf, so those words go on to the reader below.
    if (v.empty() || *end != '\0') return v;
    // Written as a number: through the checked reader, so no NaN or huge value reaches a window.
    std::string why;
    if (auto checked = rt::numbers::read(v, -rt::numbers::kContentLimit, rt::numbers::kContentLimit, &why))
        return *checked;
    throw rt::harness::HarnessError("open-window: the value \"" + v + "\": " + why);
}

}  // namespace

void installWindowHarness(rt::harness::Harness& harness) {
    // Every window of the tables, with the state section its row carries.
    windows::registerWindowTables();
    // Has to follow the registration above, since a class registered later gets no section. The
    // lambda keeps the class pointer and asks for the state when called.
    for (const WindowClass* w : WindowClass::registered())
        if (w->hasState()) harness.setStateSection(w->simpleName(), [w] { return w->state(); });
    // Lists the classes of all tables, open or not, in table order.
    harness.setStateSection("windowTable", [] {
        rt::Json list = rt::Json::array();
        for (const auto& table : windows::windowTables())
            for (const WindowClass* w : table) list.push(w->qualifiedName());
        return list;
    });
    harness.setStateSection("windows", [] {
        rt::Json list = rt::Json::array();
        if (WindowManager* wm = manager())
            for (const auto& name : wm->openWindows()) list.push(name);
        return list;
    });
    harness.registerCommand("expect-window", [](rt::harness::Harness&, const rt::harness::Command& c) {
        if (c.args.size() != 1) throw rt::harness::HarnessError("expect-window: CLASS or none");
        WindowManager* wm = manager();
        const std::string top = wm ? wm->currentActiveWindow() : std::string();
        const std::string qualified = wm ? wm->currentActiveWindowDefinitionName() : std::string();
        const std::string& want = c.args[0];
        // Without a manager the top name is empty, so "none" passes and a class name fails.
        const bool ok = want == "none" ? top.empty() : (want == top || want == qualified);
        if (!ok)
            throw rt::harness::HarnessError("expect-window: the top window is " + (top.empty() ? "none" : top) +
                                            ", expected " + want);
    });
    // What a screen's button does for a window no screen opens yet.
    harness.registerCommand("open-window", [](rt::harness::Harness&, const rt::harness::Command& c) {
        if (c.args.empty()) throw rt::harness::HarnessError("open-window: CLASS [KEY=VALUE ...]");
        WindowManager* wm = manager();
        if (!wm || !wm->initialised()) throw rt::harness::HarnessError("open-window: no window layer yet");
        const WindowClass* cls = WindowClass::find(c.args[0]);
        if (!cls) throw rt::harness::HarnessError("open-window: no window class " + c.args[0]);
        // With no arguments after the class, the window is shown without a data object rather than
        // with an empty one.
        if (c.args.size() == 1) return wm->showWindow(*cls);
        WindowData data;
        for (std::size_t i = 1; i < c.args.size(); ++i) {
            const std::string& a = c.args[i];
            const auto eq = a.find('=');
            // Only the first = splits: info=a=b gives the key info and the value a=b. A missing or
            // leading = is refused, while info= is accepted and gives empty text.
            if (eq == std::string::npos || eq == 0) throw rt::harness::HarnessError("open-window: not KEY=VALUE: " + a);
            data.set(a.substr(0, eq), dataValue(a.substr(eq + 1)));
        }
        // Reached once all arguments have been read, so a bad one opens nothing.
        wm->showWindow(*cls, data);
    });
}

}  // namespace game
