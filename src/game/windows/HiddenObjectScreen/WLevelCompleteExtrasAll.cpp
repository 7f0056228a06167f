/*
 * Shows the closing result of an extras run, with the number served and a line saying that the
 * levels are complete. The window is opened before its text is moved and its tip added, since both
 * steps depend on what the opening sets up. One button is left, and it fades to the decor screen.
 */
#include "game/windows/HiddenObjectScreen/WLevelCompleteExtrasAll.h"

#include "game/ButtonID.h"
#include "game/LanguageClass.h"
#include "game/base/cTextField.h"
#include "game/managers/WindowManager.h"
#include "game/windows/HiddenObjectScreen/ResultWindowParts.h"

namespace game::windows::HiddenObjectScreen {

void WLevelCompleteExtrasAll::show(const WindowData* data) {
    WindowManager* wm = ResultWindowParts::windows();
    if (!wm) return;
    // Missing data counts as 0 customers, so the window still opens.
    const int served = data ? data->getInt("custServed") : 0;
    wm->showSmallWindow(LanguageClass::Loc("Congratulations") + "!",
                        LanguageClass::Loc("customer_served") + " " + std::to_string(served) + "\n" +
                            LanguageClass::Loc("complete_all_levels"),
                        ButtonID::DECOR_BUTTON, "", false);
    // The lookup can come back null, and the text is then simply not moved.
    if (auto info = ResultWindowParts::text(objectsDictionary, "widgetNotifInfo")) info->setY(info->y() - 50);
    std::shared_ptr<cTextField> tip;
    if (container) tip = ResultWindowParts::addTip(*container, 370, false);
    ResultWindowParts::animateEntrance(objectsDictionary, tip);
}

void WLevelCompleteExtrasAll::handleButton(const std::string& id) {
    if (id == ButtonID::DECOR_BUTTON) ResultWindowParts::fadeTo(ScreenId::DECORSCREEN_ID);
}

void WLevelCompleteExtrasAll::kill() { ResultWindowParts::stopTweens(objectsDictionary, container); }

}  // namespace game::windows::HiddenObjectScreen
