/*
 * Asks before a play is left and carries out the answer. The caller's Shown flag passes through
 * handleButton, so that a leave starts once and No can no longer close the window after Yes.
 */
#include "game/windows/AllScreen/ConfirmLeave.h"

#include "game/ButtonID.h"
#include "game/LanguageClass.h"
#include "game/TPlayerData.h"
#include "game/base/Game.h"
#include "game/base/Global.h"
#include "game/managers/WindowManager.h"

namespace game::windows::AllScreen {

namespace {
WindowManager* windows() {
    auto* g = Global::find();
    return g ? g->windowManager.get() : nullptr;
}
}  // namespace

void ConfirmLeave::show(std::string_view infoKey) {
    if (WindowManager* wm = windows())
        wm->showSmallWindow(LanguageClass::Loc("Are you sure?"), LanguageClass::Loc(std::string(infoKey)),
                            ButtonID::NO_BUTTON, ButtonID::YES_BUTTON, false);
}

void ConfirmLeave::handleButton(const std::string& id, Shown& shown, ScreenId target) {
    if (id == ButtonID::YES_BUTTON) {
        if (shown.leaving) return;
        shown.leaving = true;
        // Reverted before the fade begins, so that the target screen starts from the saved profile
        // and not from the abandoned play's changes.
        TPlayerData::revertSaves();
        Game::fadeTo(target);
    } else if (id == ButtonID::NO_BUTTON && !shown.leaving) {
        if (WindowManager* wm = windows()) wm->hideCurrentActiveWindow();
    }
}

}  // namespace game::windows::AllScreen
