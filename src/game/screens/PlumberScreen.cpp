#include "game/screens/PlumberScreen.h"

#include "game/TGlobalClass.h"
#include "game/base/Game.h"
#include "game/managers/WindowClass.h"
#include "game/windows/PlumberScreen/WPauseGame.h"

namespace game {

const WindowClass* PlumberScreen::pauseWindow() const { return &WindowClass::of<windows::PlumberScreen::WPauseGame>(); }

void PlumberScreen::launch(const PuzzlePlay& play) {
    if (play.from == PuzzlePlay::From::Quest) TGlobalClass::state().arcadeMode = false;
    Game::fadeTo(kId);
}

void PlumberScreen::build() {
    buildUI();
    ready = true;
}

}  // namespace game
