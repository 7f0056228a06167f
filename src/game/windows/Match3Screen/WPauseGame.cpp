/*
 * Ties the shared puzzle pause window to the match-3 screen, looked up at each call.
 */
#include "game/windows/Match3Screen/WPauseGame.h"

#include "game/base/Screens.h"
#include "game/screens/Match3Screen.h"

namespace game::windows::Match3Screen {

PlayScreen* WPauseGame::screen() { return &Screens::getInstance().get<game::Match3Screen>(); }

}  // namespace game::windows::Match3Screen
