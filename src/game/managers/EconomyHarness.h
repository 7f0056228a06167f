#pragma once

namespace rt::harness {
class Harness;
}

namespace game {

// The state dump's sections of the timed economy: the energy and experience bars of the
// current screen and the cooldown slots.
void installEconomyHarness(rt::harness::Harness& harness);

}  // namespace game
