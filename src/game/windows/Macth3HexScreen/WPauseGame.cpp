/*
 * Ties the shared puzzle pause window to the honey game by supplying its screen.
 */
#include "game/windows/Macth3HexScreen/WPauseGame.h"

#include "game/base/Screens.h"
#include "game/screens/Match3HexScreen.h"

namespace game::windows::Macth3HexScreen {

PlayScreen* WPauseGame::screen() { return &Screens::getInstance().get<game::Match3HexScreen>(); }

}  // namespace game::windows::Macth3HexScreen
