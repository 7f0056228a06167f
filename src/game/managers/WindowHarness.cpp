/*
 * Gives harness scripts a view of the window manager: a "windows" state section, a check on the
 * top window and a command that opens a window by name. The manager is looked up anew on every
 * call, so installing the harness does not need one to exist yet. Windows to open are found
 * through WindowClass::find(), so a class has to be registered before a script can name it.
 */
#include "game/managers/WindowHarness.h"

#include "game/base/Global.h"
#include "game/managers/WindowManager.h"
#include "game/windows/AllScreen/WBuyCoins.h"
#include "game/windows/AllScreen/WBuyGems.h"
#include "game/windows/AllScreen/WNotEnoughCoins.h"
#include "game/windows/AllScreen/WNotEnoughGems.h"
#include "game/windows/AllScreen/WSettings.h"
#include "game/windows/AllScreen/WShowInfo.h"
#include "runtime/harness/Harness.h"

namespace game {
namespace {

WindowManager* manager() {
    Global* g = Global::find();
    return g ? g->windowManager.get() : nullptr;
}

}  // namespace

void installWindowHarness(rt::harness::Harness& harness) {
    // The shell's own windows, so that scripts can open them by name before any screen has.
    WindowClass::of<windows::AllScreen::WSettings>();
    WindowClass::of<windows::AllScreen::WShowInfo>();
    WindowClass::of<windows::AllScreen::WNotEnoughCoins>();
    WindowClass::of<windows::AllScreen::WNotEnoughGems>();
    WindowClass::of<windows::AllScreen::WBuyCoins>();
    WindowClass::of<windows::AllScreen::WBuyGems>();
    harness.setStateSection("windows", [] {
        rt::Json list = rt::Json::array();
        // Without a manager the section is an empty array, the same as with no window open.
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
        // Either form of the name passes, the simple or the qualified one. "none" asks for an
        // empty top name, which is also what a missing manager gives.
        const bool ok = want == "none" ? top.empty() : (want == top || want == qualified);
        if (!ok)
            throw rt::harness::HarnessError("expect-window: the top window is " + (top.empty() ? "none" : top) +
                                            ", expected " + want);
    });
    // What a screen's button does for a window no screen opens yet.
    harness.registerCommand("open-window", [](rt::harness::Harness&, const rt::harness::Command& c) {
        if (c.args.size() != 1) throw rt::harness::HarnessError("open-window: CLASS");
        WindowManager* wm = manager();
        if (!wm || !wm->initialised()) throw rt::harness::HarnessError("open-window: no window layer yet");
        const WindowClass* cls = WindowClass::find(c.args[0]);
        // Also reached when a simple name belongs to more than one class; find() has then logged
        // the candidates.
        if (!cls) throw rt::harness::HarnessError("open-window: no window class " + c.args[0]);
        wm->showWindow(*cls);
    });
}

}  // namespace game
