/*
 * Gives the harness's monkey the game's rules: how to name the current screen and which targets
 * and keys to leave alone. Both bans depend on the window on top at the moment the monkey asks, so
 * they lift as soon as another window is active.
 */
#include "game/base/MonkeyHarness.h"

#include "game/ButtonID.h"
#include "game/LanguageClass.h"
#include "game/base/Global.h"
#include "game/base/ScreenBase.h"
#include "game/base/gameEngine.h"
#include "game/managers/WindowManager.h"
#include "runtime/harness/Harness.h"
#include "runtime/input/InputEvent.h"

namespace game {
namespace {

constexpr const char* kExitWindow = "WConfirmExit";

std::string topWindow() {
    Global* g = Global::find();
    // Without a service object or window manager the name is empty, which forbids nothing.
    return g && g->windowManager ? g->windowManager->currentActiveWindow() : std::string();
}

}  // namespace

bool monkeyMustNotPress(const std::string& top, const std::string& name, const std::string& caption) {
    if (top != kExitWindow) return false;
    const std::string yes = LanguageClass::Loc("Yes");
    // Empty strings are passed over, so an unnamed or uncaptioned target can't match an empty
    // translation.
    for (const std::string* s : {&name, &caption})
        if (!s->empty() && (*s == ButtonID::YES_BUTTON || *s == yes || *s == "Yes")) return true;
    return false;
}

void installMonkeyHarness(rt::harness::Harness& harness) {
    rt::harness::Monkey& m = harness.monkey();
    m.setScreenName([] {
        ScreenBase* s = gameEngine::getInstance()._currentScreen;
        return s ? s->className() : std::string("none");
    });
    m.setForbiddenTarget(
        [](const rt::harness::MonkeyTarget& t) { return monkeyMustNotPress(topWindow(), t.name, t.text); });
    // A window may take Enter for its right-hand button; on the exit confirmation that is Yes.
    m.setForbiddenKey([](int code) { return code == rt::Key::Enter && topWindow() == kExitWindow; });
}

}  // namespace game
