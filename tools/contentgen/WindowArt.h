#pragma once

#include "Atlas.h"

namespace contentgen {

class FontRegistry;

// The window atlas "window": every texture the window manager, the controls, the tutorial
// and story boxes, the energy and experience widgets and the shared prompts draw.
Atlas buildWindowAtlas(const FontRegistry& fonts);

}  // namespace contentgen
