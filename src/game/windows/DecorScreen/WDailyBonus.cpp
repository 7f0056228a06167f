#include "game/windows/DecorScreen/WDailyBonus.h"

#include "game/ButtonID.h"
#include "game/LanguageClass.h"
#include "game/base/Global.h"
#include "game/managers/WindowManager.h"

namespace game::windows::DecorScreen {

void WDailyBonus::show(const WindowData*) {
    auto* g = Global::find();
    if (!g || !g->windowManager) return;
    g->windowManager->showSmallWindow(LanguageClass::Loc("mystery_box"), "", ButtonID::OK_BUTTON);
}

void WDailyBonus::handleButton(const std::string&) {
    if (auto* g = Global::find(); g && g->windowManager) g->windowManager->hideCurrentActiveWindow();
}

}  // namespace game::windows::DecorScreen
