#pragma once

namespace rt::harness {
class Harness;
}

namespace game {

// Adds the window layer to the harness: the state section "windows" (the open window
// classes, bottom to top) and the command `expect-window CLASS|none`, which compares
// CLASS with the top window's simple or qualified class name, and `open-window CLASS [KEY=VALUE ...]`, which
// opens a registered window as its screen's button would.
void installWindowHarness(rt::harness::Harness& harness);

}  // namespace game
