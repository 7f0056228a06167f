#pragma once

namespace rt::harness {
class Harness;
}

namespace game {

// What the screens' buttons ask of the services facade and the camera, for scripts to reach
// before those buttons exist: `load-ad KIND`, `show-ad KIND [HINT]` (HINT: the hint type of
// a HELPER_HOG_HINT), `social-login`, `share-dialog TYPE` and `take-screenshot N`; the state
// section "WrapperClass" holds the facade's publisher, switches and per-family state.
void installWrapperHarness(rt::harness::Harness& harness);

}  // namespace game
