/*
 * Puts up a one-button notice and hides the name input beneath it while it is open. show() hides
 * the input, handleButton() closes the notice whatever the id, and kill() schedules the input's
 * return.
 */
#include "game/windows/MainMenuScreen/WSameNameWarning.h"

#include "game/ButtonID.h"
#include "game/LanguageClass.h"
#include "game/base/Global.h"
#include "game/managers/WindowManager.h"
#include "game/windows/MainMenuScreen/WCreatePlayer.h"
#include "runtime/text/TextInput.h"

namespace game::windows::MainMenuScreen {

void WSameNameWarning::show(const WindowData*) {
    auto* g = Global::find();
    if (!g || !g->windowManager) return;
    g->windowManager->showSmallWindow(LanguageClass::Loc("TRY AGAIN"), LanguageClass::Loc("same_name_info"),
                                      ButtonID::OK_BUTTON, "", false);
    // The native input lies over the stage, so it would stay on top of the notice.
    if (WCreatePlayer::input) WCreatePlayer::input->setVisible(false);
}

void WSameNameWarning::handleButton(const std::string&) {
    if (auto* g = Global::find(); g && g->windowManager) g->windowManager->hideCurrentActiveWindow();
}

void WSameNameWarning::kill() {
    // However it closed (OK or Back), the name input comes back for the correction.
    WCreatePlayer::restoreInput(kRestoreDelay);
}

}  // namespace game::windows::MainMenuScreen
