#pragma once

namespace rt::harness {
class Harness;
}

namespace game {

// The item panel's state section `ItemManager` and the command `item-panel show|hide`,
// which opens or closes the throne room's panel as its button and close button do.
void installItemManagerHarness(rt::harness::Harness& harness);

}  // namespace game
