#pragma once

namespace rt::harness {
class Harness;
}

namespace game {

// The hidden-object screen's windows in the harness: registered by name (so `open-window`
// and the shell's pause find them before the screen first opens one) and the state section
// "WLevelComplete" (mastery, summary, data record, reward, offer and button state of the last
// result), and the command
//   ho-quest CODE SCENE [NAME...]   a quest play of the mode code in the scene, its quest
//                                   named NAME, started as a quest starts one
void installHOWindowHarness(rt::harness::Harness& harness);

}  // namespace game
