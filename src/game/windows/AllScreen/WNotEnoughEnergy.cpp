/*
 * Shows the player's energy against the cost of a play in a small window, and closes the active
 * window on a press.
 */
#include "game/windows/AllScreen/WNotEnoughEnergy.h"

#include "game/ButtonID.h"
#include "game/LanguageClass.h"
#include "game/TGlobalClass.h"
#include "game/TPlayerData.h"
#include "game/base/Global.h"
#include "game/managers/WindowManager.h"

namespace game::windows::AllScreen {

void WNotEnoughEnergy::show(const WindowData*) {
    auto* g = Global::find();
    if (!g || !g->windowManager) return;
    // With 3 energy and a cost of 10, the first caption ends in 3 and the second in 10. No space
    // is added, so a gap before the number has to come from the translation.
    const std::string info = LanguageClass::Loc("your_energy") + std::to_string(TPlayerData::state().energy) + "\n" +
                             LanguageClass::Loc("energy_needed") + std::to_string(TGlobalClass::state().energyCost) +
                             "\n" + LanguageClass::Loc("refill_info");
    g->windowManager->showSmallWindow(LanguageClass::Loc("NOT ENOUGH ENERGY"), info, ButtonID::OK_BUTTON);
}

// The id is ignored: whichever button reports here closes the window.
void WNotEnoughEnergy::handleButton(const std::string&) {
    if (auto* g = Global::find(); g && g->windowManager) g->windowManager->hideCurrentActiveWindow();
}

}  // namespace game::windows::AllScreen
