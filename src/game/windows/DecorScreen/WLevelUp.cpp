#include "game/windows/DecorScreen/WLevelUp.h"

#include "game/ButtonID.h"
#include "game/LanguageClass.h"
#include "game/TPlayerData.h"
#include "game/base/Global.h"
#include "game/base/Screens.h"
#include "game/base/cTextField.h"
#include "game/managers/BarScreen.h"
#include "game/managers/ExperienceManager.h"
#include "game/managers/QuestManager.h"
#include "game/managers/WindowManager.h"

namespace game::windows::DecorScreen {

void WLevelUp::show(const WindowData*) {
    auto* g = Global::find();
    if (!g || !g->windowManager) return;
    g->windowManager->showSmallWindow(LanguageClass::Loc("level_up"), std::to_string(TPlayerData::state().playerLevel),
                                      ButtonID::OK_BUTTON);
}

void WLevelUp::handleButton(const std::string&) {
    if (auto* g = Global::find(); g && g->windowManager) g->windowManager->hideCurrentActiveWindow();
}

void WLevelUp::kill() {
    // On the map a new level may have completed a quest: judge and redraw the column.
    if (auto* g = Global::find(); g && g->questManager && Screens::currentSceneID == ScreenId::LEVELSCREEN_ID) {
        g->questManager->checkAllQuestsComplete();
        g->questManager->updateQuestDisplay();
    }
    BarScreen* screen = BarScreen::current();
    ExperienceManager* widget = screen ? screen->expWidget() : nullptr;
    if (!widget) return;
    if (TPlayerData::state().playerLevel < ExperienceManager::kMaxLevel)
        widget->tweenExp();
    else if (widget->levelText)
        widget->levelText->setText(std::to_string(TPlayerData::state().playerLevel));
}

}  // namespace game::windows::DecorScreen
