#include "game/windows/DecorScreen/WSpinWheelNotReady.h"

#include "game/ButtonID.h"
#include "game/LanguageClass.h"
#include "game/base/Global.h"
#include "game/managers/WindowManager.h"
#include "runtime/text/TextField.h"

namespace game::windows::DecorScreen {

void WSpinWheelNotReady::show(const WindowData* data) {
    auto* g = Global::find();
    if (!g || !g->windowManager) return;
    auto& wm = *g->windowManager;
    std::string title = data ? data->getString("title") : std::string();
    if (title.empty()) title = LanguageClass::Loc("Please wait");
    const std::string info = data ? data->getString("info") : std::string();
    if (wm.currentActiveWindow() == "WSpinWheelNotReady" && container) {
        // Already open: new texts in place.
        for (const char* key : {"widgetNotifMenu", "widgetNotifInfo"}) {
            auto it = objectsDictionary.find(key);
            if (it == objectsDictionary.end()) continue;
            if (auto* field = dynamic_cast<rt::TextField*>(it->second.get()))
                field->setText(std::string(key) == "widgetNotifMenu" ? title : info);
        }
        return;
    }
    wm.showSmallWindow(title, info, ButtonID::OK_BUTTON);
}

void WSpinWheelNotReady::handleButton(const std::string& id) {
    if (auto* g = Global::find(); g && g->windowManager) g->windowManager->hideCurrentActiveWindow();
}

}  // namespace game::windows::DecorScreen
