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

// Files load on worker threads in real time while a headless run's frames cost next to
// nothing, so a run would race through many virtual seconds before a load lands. While one
// of the asset stores loads and nothing has arrived yet, this waits (real time, at most
// maxMs) for the next result. The until-* commands call it before every frame.
void waitForLoads(double maxMs = 5000);

}  // namespace game
