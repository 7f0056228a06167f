#include "game/screens/Match3Screen.h"

#include "game/TGlobalClass.h"
#include "game/base/Game.h"
#include "game/managers/WindowClass.h"
#include "game/windows/Match3Screen/WPauseGame.h"

namespace game {

const WindowClass* Match3Screen::pauseWindow() const { return &WindowClass::of<windows::Match3Screen::WPauseGame>(); }

void Match3Screen::launch(const PuzzlePlay& play) {
    TGlobalClass::state().M3GameMode = play.mode;
    Game::fadeTo(kId);
}

void Match3Screen::build() {
    buildUI();
    ready = true;
}

}  // namespace game
