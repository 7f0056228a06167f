/*
 * Shows a caller's title and text in a small window and closes the active window on a press.
 */
#include "game/windows/AllScreen/WShowInfo.h"

#include "game/ButtonID.h"
#include "game/base/Global.h"
#include "game/managers/WindowManager.h"

namespace game::windows::AllScreen {

void WShowInfo::show(const WindowData* data) {
    auto* g = Global::find();
    if (!g || !g->windowManager) return;
    // Null data gives empty texts and the window still opens.
    const std::string title = data ? data->getString("title") : std::string();
    const std::string info = data ? data->getString("info") : std::string();
    g->windowManager->showSmallWindow(title, info, ButtonID::OK_BUTTON, "", false);
}

// The id is ignored, so whichever button reports here closes the window.
void WShowInfo::handleButton(const std::string&) {
    if (auto* g = Global::find(); g && g->windowManager) g->windowManager->hideCurrentActiveWindow();
}

}  // namespace game::windows::AllScreen
