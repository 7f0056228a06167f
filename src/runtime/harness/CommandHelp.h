#pragma once

namespace rt::harness {

class Harness;

// The script reference of the runtime's own commands (the game describes its own).
void describeBuiltinCommands(Harness& harness);

}  // namespace rt::harness
