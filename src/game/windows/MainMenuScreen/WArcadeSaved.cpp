/*
 * Shows the current profile's level in a big window and routes the player's choice. A new game
 * only opens the confirmation window, which does the actual reset after a Yes; continuing fades to
 * another screen, and other ids close the window. Both methods do nothing without a window
 * manager.
 */
#include "game/windows/MainMenuScreen/WArcadeSaved.h"

#include "game/ButtonID.h"
#include "game/LanguageClass.h"
#include "game/TPlayerData.h"
#include "game/TutorialID.h"
#include "game/base/Game.h"
#include "game/base/Global.h"
#include "game/base/Screens.h"
#include "game/managers/WindowManager.h"
#include "game/screens/DecorScreen.h"
#include "game/screens/LevelSelectScreen.h"
#include "game/windows/MainMenuScreen/WConfirmNewGame.h"

namespace game::windows::MainMenuScreen {

void WArcadeSaved::show(const WindowData*) {
    auto* g = Global::find();
    if (!g || !g->windowManager) return;
    const std::string info = LanguageClass::Loc("story_info") + "\n\n" + LanguageClass::Loc("current_level") +
                             std::to_string(TPlayerData::state().playerLevel);
    g->windowManager->showBigWindow(LanguageClass::Loc("story_mode"), info, ButtonID::NEWGAME_BUTTON,
                                    ButtonID::CONTINUE_BUTTON, "", true);
}

void WArcadeSaved::handleButton(const std::string& id) {
    auto* g = Global::find();
    if (!g || !g->windowManager) return;
    if (id == ButtonID::NEWGAME_BUTTON) {
        g->windowManager->showWindow<WConfirmNewGame>();
    } else if (id == ButtonID::CONTINUE_BUTTON) {
        // Continuing leads to the decor screen once it is reachable and to the level selection
        // until then. Both pointers are cast because the conditional operator needs one common
        // type.
        ScreenBase* next = DecorScreen::hubReachable()
                               ? static_cast<ScreenBase*>(&Screens::getInstance().get<game::DecorScreen>())
                               : static_cast<ScreenBase*>(&Screens::getInstance().get<LevelSelectScreen>());
        if (g->_game) g->_game->fadeToScreen(next);
    } else {
        g->windowManager->hideCurrentActiveWindow();
    }
}

}  // namespace game::windows::MainMenuScreen
