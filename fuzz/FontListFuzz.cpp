// The font list: entries may name any path; none outside the content and system font
// folders is opened.
#include "FuzzSupport.h"
#include "runtime/text/FontRegistry.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::quiet();
    const auto list = fuzz::writeScratch("fonts.xml", data, size);
    (void)rt::FontRegistry::registerFromFile(list);
    rt::FontRegistry::reset();
    return 0;
}
