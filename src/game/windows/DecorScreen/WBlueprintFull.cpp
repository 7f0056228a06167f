/*
 * Shows a small notice through the window manager and hides it again on OK; without a manager both
 * do nothing.
 */
#include "game/windows/DecorScreen/WBlueprintFull.h"

#include "game/ButtonID.h"
#include "game/LanguageClass.h"
#include "game/base/Global.h"
#include "game/managers/WindowManager.h"

namespace game::windows::DecorScreen {

void WBlueprintFull::show(const WindowData*) {
    auto* g = Global::find();
    if (!g || !g->windowManager) return;
    g->windowManager->showSmallWindow(LanguageClass::Loc("blueprint_not_available"),
                                      LanguageClass::Loc("blueprint_not_available_info"), ButtonID::OK_BUTTON, "",
                                      false);
}

void WBlueprintFull::handleButton(const std::string& id) {
    // Other ids are ignored, so a stray button event cannot close whichever window is active.
    if (id != ButtonID::OK_BUTTON) return;
    if (auto* g = Global::find(); g && g->windowManager) g->windowManager->hideCurrentActiveWindow();
}

}  // namespace game::windows::DecorScreen
