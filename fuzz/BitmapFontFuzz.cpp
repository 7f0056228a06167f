// Bitmap font descriptors (text and XML forms), with two blank pages to cut glyphs from.
#include "FuzzSupport.h"
#include "runtime/text/BitmapFont.h"

#include <cmath>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::quiet();
    const auto descriptor = fuzz::text(data, size);
    (void)rt::BitmapFont::pageFiles(descriptor);
    std::vector<rt::TexturePtr> pages{rt::Texture::fromPixels(32, 32, nullptr),
                                      rt::Texture::fromPixels(16, 16, nullptr)};
    auto font = rt::BitmapFont::create("fuzz", descriptor, std::move(pages));
    if (!font) return 0;
    const char* sample = "Castle \xC3\xA9\xE2\x82\xAC$~";
    if (!std::isfinite(font->measure(sample, 24, false, false))) return 0;  // sizes may be huge; no UB either way
    std::vector<rt::BitmapFont::Placed> placed;
    font->layoutLine(sample, 24, 0, 0, placed);
    (void)font->lineHeight(24, false, false);
    return 0;
}
