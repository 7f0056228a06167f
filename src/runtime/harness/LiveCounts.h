#pragma once

#include "runtime/core/Json.h"

namespace rt::harness {

class Harness;

// What a long run must not pile up: resident memory, display objects, running tweens,
// delayed calls and timelines, open files. A soak compares them level after level.
Json liveCounts();

// Registers `dump-live FILE` (or "-"): the counts as one document.
void installLiveCounts(Harness& harness);

}  // namespace rt::harness
