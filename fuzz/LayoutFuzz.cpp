// The screens' layout files: every number that comes out must be finite.
#include "FuzzSupport.h"
#include "game/base/LayoutFile.h"

#include <cmath>

namespace {

// Aborting is how a broken rule reaches the fuzzer: it records the input as a crash.
void finite(float v) {
    if (!std::isfinite(v)) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::quiet();
    std::string error;
    // The error text is not examined; a refused input passes, and the checks apply to the items
    // that come out.
    for (const auto& item : game::LayoutFile::parse(fuzz::text(data, size), &error)) {
        finite(item.locX);
        finite(item.locY);
        finite(item.size);
        finite(item.width);
        finite(item.height);
        // These three are optional, so each is tested before it is read; an unset one passes.
        for (const auto& v : {item.scaleX, item.scaleY, item.baseScale})
            if (v) finite(*v);
        (void)item.textureName();
        (void)item.fromWindowAtlas();
    }
    return 0;
}
