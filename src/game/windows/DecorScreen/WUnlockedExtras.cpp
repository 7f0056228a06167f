/*
 * Announces newly unlocked modes one after another. scan() asks ExtrasRules for a mode and opens
 * the window with it, show() turns the mode into a name, and OK closes the notice and scans again,
 * until unlockScan() returns a negative number.
 */
#include "game/windows/DecorScreen/WUnlockedExtras.h"

#include "game/ButtonID.h"
#include "game/ExtrasID.h"
#include "game/LanguageClass.h"
#include "game/base/Global.h"
#include "game/managers/WindowManager.h"
#include "game/utilities/WrapperClass.h"
#include "game/windows/DecorScreen/ExtrasRules.h"

namespace game::windows::DecorScreen {

void WUnlockedExtras::scan() {
    const int j = ExtrasRules::unlockScan();
    Global& g = Global::getInstance();
    if (j >= 0 && g.windowManager) g.windowManager->showWindow<WUnlockedExtras>(WindowData{{"mode", j}});
}

void WUnlockedExtras::show(const WindowData* data) {
    Global& g = Global::getInstance();
    if (!g.windowManager) return;
    shown.mode = data ? data->getInt("mode") : 0;
    // The mode indexes EXTRAS_MODE just below, so a value outside the table falls back to entry 0.
    if (shown.mode < 0 || shown.mode >= static_cast<int>(ExtrasID::EXTRAS_MODE.size())) shown.mode = 0;
    const std::string name = LanguageClass::Loc(ExtrasID::EXTRAS_MODE[static_cast<std::size_t>(shown.mode)]);
    g.windowManager->showSmallWindow(
        LanguageClass::Loc("UNLOCKED EXTRAS"),
        LanguageClass::Loc("You have unlocked") + " " + name + " " + LanguageClass::Loc("in EXTRAS"),
        ButtonID::OK_BUTTON, "", false);
    WrapperClass::LogEvent("Extras Unlocked");
}

void WUnlockedExtras::handleButton(const std::string& id) {
    Global& g = Global::getInstance();
    if (!g.windowManager || id != ButtonID::OK_BUTTON) return;
    // Hidden before the scan, because the scan may open this same window for the next mode and a
    // later hide would close that one.
    g.windowManager->hideCurrentActiveWindow();
    scan();
}

void WUnlockedExtras::kill() {}

}  // namespace game::windows::DecorScreen
