#pragma once

#include <string>

namespace rt::harness {
class Harness;
}

namespace game {

// The game's part of `monkey`: events are counted under the current screen's class, and
// while the exit confirmation is the top window its Yes button (by name or caption) and
// Enter are never pressed, so a random run never quits the game.
void installMonkeyHarness(rt::harness::Harness& harness);

// Whether the monkey must leave this alone with `topWindow` the top window's class.
bool monkeyMustNotPress(const std::string& topWindow, const std::string& name, const std::string& caption);

}  // namespace game
