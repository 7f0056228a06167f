#pragma once

namespace rt::harness {
class Harness;
}

namespace game {

// Adds the state section "mainMenu": the greeting, whether the intro runs, the title's
// clip width, the shield's height, the veil, the visit counter, the credits overlay, the
// two switches and the name typed in the create window.
void installMainMenuHarness(rt::harness::Harness& harness);

}  // namespace game
