#include "game/screens/Match3HexScreen.h"

#include "game/TGlobalClass.h"
#include "game/base/Game.h"
#include "game/managers/WindowClass.h"
#include "game/windows/Macth3HexScreen/WPauseGame.h"

namespace game {

const WindowClass* Match3HexScreen::pauseWindow() const {
    return &WindowClass::of<windows::Macth3HexScreen::WPauseGame>();
}

void Match3HexScreen::launch(const PuzzlePlay& play) {
    // A quest's play leaves the story as the hidden-object quest roads do.
    if (play.from == PuzzlePlay::From::Quest) TGlobalClass::state().arcadeMode = false;
    Game::fadeTo(kId);
}

void Match3HexScreen::build() {
    buildUI();
    ready = true;
}

}  // namespace game
