/*
 * Asks for confirmation before the current profile is started anew, then fades to the level
 * screen. The reset runs before the fade is requested, so the level screen is not asked for with
 * the old progress still in place.
 */
#include "game/windows/MainMenuScreen/WConfirmNewGame.h"

#include "game/ButtonID.h"
#include "game/LanguageClass.h"
#include "game/PlayerProfiles.h"
#include "game/base/Game.h"
#include "game/base/Global.h"
#include "game/base/Screens.h"
#include "game/managers/WindowManager.h"
#include "runtime/core/Log.h"

namespace game::windows::MainMenuScreen {

void WConfirmNewGame::show(const WindowData*) {
    auto* g = Global::find();
    if (!g || !g->windowManager) return;
    g->windowManager->showSmallWindow(LanguageClass::Loc("New Game"), LanguageClass::Loc("confirm_new_game"),
                                      ButtonID::NO_BUTTON, ButtonID::YES_BUTTON, false);
}

void WConfirmNewGame::handleButton(const std::string& id) {
    auto* g = Global::find();
    if (!g || !g->windowManager) return;
    // Everything but an explicit Yes counts as a refusal, so an unexpected id cannot wipe
    // progress.
    if (id != ButtonID::YES_BUTTON) {
        g->windowManager->hideCurrentActiveWindow();
        return;
    }
    if (!PlayerProfiles::startAnew()) rt::Log::error("saves: the current profile could not be started anew");
    Game::fadeTo(ScreenId::LEVELSCREEN_ID);
}

}  // namespace game::windows::MainMenuScreen
