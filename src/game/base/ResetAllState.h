#pragma once

namespace game {

// Every piece of game-wide state back to a fresh process: the screens and the current one,
// every registered window class's statics, the service object with its save stores, the
// settings, texts and button captions, the mixer, the game-wide, universal and player state,
// the achievements, the developer profiles, the platform facade and the buttons' shell
// hooks. Every test fixture and the end of the run call it; a new state class adds its
// reset here.
void resetAllState();

}  // namespace game
