#pragma once

namespace rt::harness {
class Harness;
}

namespace game {

// The state dump's section of the dialogue tutorial: the running dialogue and step, the
// box, its buttons, the arrow and where the layer lies among the root's layers.
void installTutorialHarness(rt::harness::Harness& harness);

}  // namespace game
