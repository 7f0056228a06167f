#pragma once

namespace rt::harness {
class Harness;
}

namespace game {

// The shell's part of the harness: the state sections "screen" (class, id, ready) and
// "transition" (phase, gateLeftX, gateRightX), and the commands
//   until-ready [SECONDS]         a screen other than the loading screen is ready, the change
//                                 is over and the gates stand open
//   until-screen CLASS [SECONDS]  the same, with that screen current
//   expect-screen CLASS           the current screen is of that class
// SECONDS is game time (default 60).
void installShellHarness(rt::harness::Harness& harness);

// Whether a script may act: the state until-ready waits for.
bool shellReady();

}  // namespace game
