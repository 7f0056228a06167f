#pragma once

namespace rt::harness {
class Harness;
}

namespace game {

// The script reference of the game's own commands (castle --script-help); the runtime describes
// its own. A new command gets its line here.
void describeGameCommands(rt::harness::Harness& harness);

}  // namespace game
