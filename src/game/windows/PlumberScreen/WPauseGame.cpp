/*
 * Ties the shared puzzle pause window to the fireworks screen, looked up at each call.
 */
#include "game/windows/PlumberScreen/WPauseGame.h"

#include "game/base/Screens.h"
#include "game/screens/PlumberScreen.h"

namespace game::windows::PlumberScreen {

PlayScreen* WPauseGame::screen() { return &Screens::getInstance().get<game::PlumberScreen>(); }

}  // namespace game::windows::PlumberScreen
