/*
 * Shows the result of a won extras level that still has a next scene, and turns its two buttons
 * into screen changes. The small window has to be opened first, because the body text and the
 * container adjusted afterwards are looked up once that call has returned. Closing stops the
 * tweens on the same dictionary and container that the entrance worked with.
 */
#include "game/windows/HiddenObjectScreen/WLevelCompleteExtras.h"

#include "game/ButtonID.h"
#include "game/LanguageClass.h"
#include "game/base/cTextField.h"
#include "game/managers/WindowManager.h"
#include "game/windows/HiddenObjectScreen/ResultWindowParts.h"

namespace game::windows::HiddenObjectScreen {

void WLevelCompleteExtras::show(const WindowData* data) {
    WindowManager* wm = ResultWindowParts::windows();
    if (!wm) return;
    const int served = data ? data->getInt("custServed") : 0;
    wm->showSmallWindow(LanguageClass::Loc("level_complete"),
                        LanguageClass::Loc("customer_served") + " " + std::to_string(served), ButtonID::DECOR_BUTTON,
                        ButtonID::NEXT_LEVEL_BUTTON, false);
    if (auto info = ResultWindowParts::text(objectsDictionary, "widgetNotifInfo")) info->setY(info->y() - 50);
    // Stays null when there is no container, and the entrance is then started without a tip.
    std::shared_ptr<cTextField> tip;
    if (container) tip = ResultWindowParts::addTip(*container, 370, false);
    ResultWindowParts::animateEntrance(objectsDictionary, tip);
}

void WLevelCompleteExtras::handleButton(const std::string& id) {
    if (id == ButtonID::DECOR_BUTTON)
        ResultWindowParts::fadeTo(ScreenId::DECORSCREEN_ID);
    else if (id == ButtonID::NEXT_LEVEL_BUTTON)
        ResultWindowParts::fadeTo(ScreenId::HIDDENOBJECT_ID);
}

void WLevelCompleteExtras::kill() { ResultWindowParts::stopTweens(objectsDictionary, container); }

}  // namespace game::windows::HiddenObjectScreen
