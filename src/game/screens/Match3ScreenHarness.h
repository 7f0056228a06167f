#pragma once

namespace rt::harness {
class Harness;
}

namespace game {

// The match-3 game's part of the harness: the state section "Match3Screen" (mode, level,
// moves, their text and colour, the flags of the game's end, targets, texts, banner and the
// board: its kinds as `m3-lay` rows, webs, counters, isShuffling, hint, settled) and
//   m3-start clean|material|drop [first]   the launcher of that mode (first: the tutorial's
//                                          first material game)
//   m3-lay R0 .. R7    eight words of eight cells on a board at rest: 1-6 items, L N K
//                      lumber, nails, brick, D cup, B T R bomb, dynamite, rocket
//   m3-webs R0 .. R7   eight words of `.`, `s` (small web), `b` (big web); web counts recounted
//   m3-set moves|progress N
//   m3-swap X1 Y1 X2 Y2   a drag from the cell in column X1, row Y1 onto its neighbour
void installMatch3Harness(rt::harness::Harness& harness);

}  // namespace game
