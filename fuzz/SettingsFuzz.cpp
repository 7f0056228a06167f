// The deployment settings file, read by position.
#include "FuzzSupport.h"
#include "game/base/TSettings.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::quiet();
    std::string error;
    (void)game::TSettings::readXML(fuzz::text(data, size), &error);
    game::TSettings::reset();
    return 0;
}
