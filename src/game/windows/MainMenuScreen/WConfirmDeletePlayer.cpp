/*
 * Asks for confirmation, then removes the profile that is selected in the player list. The
 * selection is shared through WSelectPlayer::shown, and the window closes after either answer.
 */
#include "game/windows/MainMenuScreen/WConfirmDeletePlayer.h"

#include "game/ButtonID.h"
#include "game/LanguageClass.h"
#include "game/PlayerProfiles.h"
#include "game/TSaveData.h"
#include "game/base/Global.h"
#include "game/managers/WindowManager.h"
#include "game/windows/MainMenuScreen/WSelectPlayer.h"

namespace game::windows::MainMenuScreen {

void WConfirmDeletePlayer::show(const WindowData*) {
    auto* g = Global::find();
    if (!g || !g->windowManager) return;
    g->windowManager->showSmallWindow(LanguageClass::Loc("Delete Player") + "?", LanguageClass::Loc("confirm_delete"),
                                      ButtonID::NO_BUTTON, ButtonID::YES_BUTTON, false);
}

void WConfirmDeletePlayer::handleButton(const std::string& id) {
    auto* g = Global::find();
    if (!g || !g->windowManager) return;
    if (id == ButtonID::YES_BUTTON) {
        (void)PlayerProfiles::remove(WSelectPlayer::shown.selectedIdx);
        // The list index is one below lastPlayer, so a lastPlayer of 2 selects index 1. It is read
        // after the removal and set before update(), which then works with the new selection.
        WSelectPlayer::shown.selectedIdx = TSaveData::state().lastPlayer - 1;
        WSelectPlayer::update();
    }
    g->windowManager->hideCurrentActiveWindow();
}

}  // namespace game::windows::MainMenuScreen
