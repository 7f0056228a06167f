/*
 * Asks whether to leave the game, and on Yes saves the shared and the profile data before
 * requesting the quit. Other answers just close the window.
 */
#include "game/windows/MainMenuScreen/WConfirmExit.h"

#include "game/ButtonID.h"
#include "game/LanguageClass.h"
#include "game/TPlayerData.h"
#include "game/TSaveData.h"
#include "game/base/Global.h"
#include "game/managers/WindowManager.h"
#include "runtime/app/App.h"

namespace game::windows::MainMenuScreen {

void WConfirmExit::show(const WindowData*) {
    auto* g = Global::find();
    if (!g || !g->windowManager) return;
    g->windowManager->showSmallWindow(LanguageClass::Loc("Exit Game"), LanguageClass::Loc("confirm_exit"),
                                      ButtonID::NO_BUTTON, ButtonID::YES_BUTTON, false);
}

void WConfirmExit::handleButton(const std::string& id) {
    auto* g = Global::find();
    if (!g || !g->windowManager) return;
    if (id == ButtonID::YES_BUTTON) {
        // Both stores reach storage before the game ends.
        (void)TSaveData::save();
        TPlayerData::flushOpenStore();
        // The request comes last because the data must be written first. Without an app object the
        // data is still saved, but no quit is requested.
        if (auto* app = rt::App::find()) app->requestQuit();
        return;
    }
    g->windowManager->hideCurrentActiveWindow();
}

}  // namespace game::windows::MainMenuScreen
