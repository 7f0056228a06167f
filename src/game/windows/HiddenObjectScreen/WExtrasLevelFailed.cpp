/*
 * Shows the failure of an extras level with a single button, plays the window's entrance, and
 * answers the button with a fade to the decor screen; kill stops the tweens still running.
 */
#include "game/windows/HiddenObjectScreen/WExtrasLevelFailed.h"

#include "game/ButtonID.h"
#include "game/LanguageClass.h"
#include "game/managers/WindowManager.h"
#include "game/windows/HiddenObjectScreen/ResultWindowParts.h"

namespace game::windows::HiddenObjectScreen {

void WExtrasLevelFailed::show(const WindowData*) {
    WindowManager* wm = ResultWindowParts::windows();
    if (!wm) return;
    wm->showSmallWindow(LanguageClass::Loc("Level Failed"), LanguageClass::Loc("fail_info"), ButtonID::DECOR_BUTTON, "",
                        false);
    // Without a window manager show has returned above, and nothing is animated.
    ResultWindowParts::animateEntrance(objectsDictionary, nullptr);
}

void WExtrasLevelFailed::handleButton(const std::string& id) {
    if (id == ButtonID::DECOR_BUTTON) ResultWindowParts::fadeTo(ScreenId::DECORSCREEN_ID);
}

void WExtrasLevelFailed::kill() { ResultWindowParts::stopTweens(objectsDictionary, container); }

}  // namespace game::windows::HiddenObjectScreen
