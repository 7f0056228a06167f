#pragma once

namespace rt::harness {
class Harness;
}

namespace game {

// Hooks the saves into the harness: the state sections "TSaveData", "TPlayerData" and
// "TGlobalClass", the save dumper (the stores as the database holds them), and the script
// commands `profile-create NAME` and `profile-choose N` (N the 0-based row).
void installSaveHarness(rt::harness::Harness& harness);

}  // namespace game
