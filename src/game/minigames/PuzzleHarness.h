#pragma once

namespace rt::harness {
class Harness;
}

namespace game {

// `puzzle-start match3 MODE [quest]`, `puzzle-start honey [quest]`, `puzzle-start fireworks
// [quest]`: starts a puzzle play through its screen's launcher, as the throne room's buttons
// (or a quest letter) do, without their waits.
void installPuzzleHarness(rt::harness::Harness& harness);

}  // namespace game
