/*
 * Tells the player that the energy is full, in a small window whose single OK button closes it
 * again.
 */
#include "game/windows/DecorScreen/WEnergyFull.h"

#include "game/ButtonID.h"
#include "game/LanguageClass.h"
#include "game/base/Global.h"
#include "game/managers/WindowManager.h"

namespace game::windows::DecorScreen {

void WEnergyFull::show(const WindowData*) {
    auto* g = Global::find();
    if (!g || !g->windowManager) return;
    g->windowManager->showSmallWindow(LanguageClass::Loc("energy_full"), LanguageClass::Loc("energy_full_info"),
                                      ButtonID::OK_BUTTON, "", false);
}

void WEnergyFull::handleButton(const std::string& id) {
    // Any other id is ignored, so nothing but OK closes the window from here.
    if (id != ButtonID::OK_BUTTON) return;
    if (auto* g = Global::find(); g && g->windowManager) g->windowManager->hideCurrentActiveWindow();
}

}  // namespace game::windows::DecorScreen
