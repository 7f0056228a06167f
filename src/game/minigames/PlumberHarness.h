#pragma once

namespace rt::harness {
class Harness;
}

namespace game {

// The fireworks game's part of the harness: the state section "PlumberScreen" (level, target,
// rockets, score, the board's flags, the time, the end and the board's `rope-lay` rows and
// colours) and
//   rope-start          the launcher, as the throne room's rocket button does
//   rope-lay R0 .. R5   six words of nine pieces, a letter L S T X D and a step 0..3 each
//   rope-rotate X Y     a tap on the piece in column X, row Y (the tutorial's gate key "Y_X")
void installPlumberHarness(rt::harness::Harness& harness);

}  // namespace game
