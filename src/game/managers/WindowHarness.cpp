#include "game/managers/WindowHarness.h"

#include "game/base/Global.h"
#include "game/managers/WindowManager.h"
#include "runtime/harness/Harness.h"

namespace game {
namespace {

WindowManager* manager() {
    Global* g = Global::find();
    return g ? g->windowManager.get() : nullptr;
}

}  // namespace

void installWindowHarness(rt::harness::Harness& harness) {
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
        const bool ok = want == "none" ? top.empty() : (want == top || want == qualified);
        if (!ok)
            throw rt::harness::HarnessError("expect-window: the top window is " + (top.empty() ? "none" : top) +
                                            ", expected " + want);
    });
}

}  // namespace game
