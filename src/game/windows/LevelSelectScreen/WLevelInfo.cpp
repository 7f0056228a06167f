#include "game/windows/LevelSelectScreen/WLevelInfo.h"

#include "game/ButtonID.h"
#include "game/base/Global.h"
#include "game/base/Screens.h"
#include "game/managers/WindowManager.h"
#include "game/screens/LevelSelectScreen.h"

namespace game::windows::LevelSelectScreen {

void WLevelInfo::show(const WindowData* data) {
    auto* g = Global::find();
    if (!g || !g->windowManager) return;
    sceneID = data ? data->getInt("sceneID") : 0;
    auto& map = Screens::getInstance().get<game::LevelSelectScreen>();
    g->windowManager->showSmallWindow(map.sceneInfo().row(sceneID).Scene, "", ButtonID::OK_BUTTON);
}

void WLevelInfo::handleButton(const std::string&) {
    if (auto* g = Global::find(); g && g->windowManager) g->windowManager->hideCurrentActiveWindow();
}

void WLevelInfo::kill() {
    auto& map = Screens::getInstance().get<game::LevelSelectScreen>();
    if (!map.ready) return;
    map.bolehKlik = true;
    map.updateScene();
}

}  // namespace game::windows::LevelSelectScreen
