#pragma once

namespace rt::harness {
class Harness;
}

namespace game {

// The honey game's part of the harness: the state section "Match3HexScreen" (level, goal,
// count, score, timeLeft, timer disabled, paused, levelComplete, rescued; the board in
// `hex-lay` form, the chain, isShuffling, overlays) and the commands
//   hex-start                 the honey game, started as the throne room starts it
//   hex-lay ROW0 .. ROW7      lays the board: 8 words of 10, a digit the kind (0 honey,
//                             1..6 flowers), a letter a..g that kind under a wooden overlay
//   hex-chain X1 Y1 X2 Y2 ..  a drag over cells (column X, row Y): begun on the first
//                             centre, moved through each, ended on the last
//   random-script N ...       the next RandomRange draws answer N ... (clamped into range)
void installMatch3HexHarness(rt::harness::Harness& harness);

}  // namespace game
