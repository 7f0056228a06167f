#pragma once

namespace rt::harness {
class Harness;
}

namespace game {

// The hidden-object game's part of the harness: the state section "HiddenObjectScreen"
// (scene, pack, modes, the wanted list, the slots with their wanted names and money, the
// money counter and the level's counters) and the command
//   ho-start CODE [SCENE]   a story play of the level-map mode code (CP, CS, A, MP, F, Cl,
//                           B, E, H, ...) in scene 0..14 (default 0), started the way the
//                           level map starts one: play context, then the screen change
void installHOHarness(rt::harness::Harness& harness);

}  // namespace game
