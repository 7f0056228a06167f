// Texture atlas descriptions: regions that come out have finite numbers and no negative size.
#include "FuzzSupport.h"
#include "runtime/render/TextureAtlas.h"

#include <cmath>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::quiet();
    const auto regions = rt::TextureAtlas::parse(fuzz::text(data, size));
    if (!regions) return 0;
    for (const auto& r : *regions) {
        for (float v : {r.region.x, r.region.y, r.region.width, r.region.height, r.frame.x, r.frame.y, r.frame.width,
                        r.frame.height})
            if (!std::isfinite(v)) std::abort();
        if (r.name.empty() || r.region.width < 0 || r.region.height < 0) std::abort();
    }
    // Without a GL context the textures carry their sizes only.
    auto texture = rt::Texture::fromPixels(64, 64, nullptr);
    (void)rt::TextureAtlas::create(texture, *regions);
    return 0;
}
