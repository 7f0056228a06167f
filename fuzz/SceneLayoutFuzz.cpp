// The scene packs' layouts (<scene>_data_<pack>.xml): every layer read keeps a position an
// int holds well inside its range, whatever numbers the file writes.
#include "FuzzSupport.h"
#include "game/hiddenobject/HOLayout.h"
#include "runtime/core/Numbers.h"

namespace {

void bounded(int v) {
    if (v < -rt::numbers::kContentLimit || v > rt::numbers::kContentLimit) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::quiet();
    std::string error;
    const auto layers = game::HOLayout::parse(fuzz::text(data, size), &error);
    if (!layers) return 0;
    for (const game::HOLayer& l : *layers) {
        bounded(l.locX);
        bounded(l.locY);
        (void)game::toString(l.kind);
        if (l.name.empty() && !l.baseName.empty()) std::abort();
    }
    return 0;
}
