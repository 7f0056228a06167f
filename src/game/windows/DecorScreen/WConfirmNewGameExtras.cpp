/*
 * Asks whether to go on with a saved extras game or start a new one, and sends the player to the
 * hidden-object screen or to the next choice. The path depends on TGlobalClass's current mode,
 * read at the press and not when the window opens.
 */
#include "game/windows/DecorScreen/WConfirmNewGameExtras.h"

#include "game/ButtonID.h"
#include "game/ExtrasID.h"
#include "game/LanguageClass.h"
#include "game/TGlobalClass.h"
#include "game/base/Game.h"
#include "game/base/Global.h"
#include "game/base/Screens.h"
#include "game/managers/WindowManager.h"
#include "game/screens/HiddenObjectScreen.h"
#include "game/windows/DecorScreen/ExtrasRules.h"
#include "game/windows/DecorScreen/WSearchMode.h"
#include "game/windows/DecorScreen/WShowDifficulties.h"

namespace game::windows::DecorScreen {

namespace {
void toHiddenObjects() { HiddenObjectScreen::launch(HOPlay::extras()); }
}  // namespace

void WConfirmNewGameExtras::show(const WindowData*) {
    Global& g = Global::getInstance();
    if (!g.windowManager) return;
    // The last argument asks for the close button, the third way out: it closes the window and
    // starts neither game.
    g.windowManager->showSmallWindow(LanguageClass::Loc("continue_uppercase"),
                                     LanguageClass::Loc("saved_game") + "\n" + LanguageClass::Loc("want_continue"),
                                     ButtonID::NEWGAME_BUTTON, ButtonID::CONTINUE_BUTTON, true);
}

void WConfirmNewGameExtras::handleButton(const std::string& id) {
    Global& g = Global::getInstance();
    if (!g.windowManager) return;
    const int mode = TGlobalClass::state().HOGameMode;
    if (id == ButtonID::CLOSE_BUTTON) {
        g.windowManager->hideCurrentActiveWindow();
    } else if (id == ButtonID::NEWGAME_BUTTON) {
        // Survival has nothing left to choose, so it starts at once. Modes with a search mode ask
        // for that next, and the others go to the difficulties.
        if (mode == ExtrasID::SURVIVAL_MODE) {
            ExtrasRules::newSurvival();
            toHiddenObjects();
        } else if (ExtrasRules::hasSearchMode(mode)) {
            g.windowManager->showWindow<WSearchMode>();
        } else {
            g.windowManager->showWindow<WShowDifficulties>();
        }
    } else if (id == ButtonID::CONTINUE_BUTTON) {
        // No newSurvival and no choice window here: the extras are entered as they stand.
        ExtrasRules::enterExtras();
        toHiddenObjects();
    }
}

void WConfirmNewGameExtras::kill() {}

}  // namespace game::windows::DecorScreen
