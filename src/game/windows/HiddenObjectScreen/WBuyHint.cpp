#include "game/windows/HiddenObjectScreen/WBuyHint.h"

#include "game/ButtonID.h"
#include "game/LanguageClass.h"
#include "game/base/Global.h"
#include "game/managers/WindowManager.h"

namespace game::windows::HiddenObjectScreen {

void WBuyHint::show(const WindowData*) {
    auto* g = Global::find();
    if (!g || !g->windowManager) return;
    g->windowManager->showSmallWindow(LanguageClass::Loc("buy_hint"), "", ButtonID::NO_BUTTON);
}

void WBuyHint::handleButton(const std::string&) {
    if (auto* g = Global::find(); g && g->windowManager) g->windowManager->hideCurrentActiveWindow();
}

}  // namespace game::windows::HiddenObjectScreen
