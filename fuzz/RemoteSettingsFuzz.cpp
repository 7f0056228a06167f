// The remote settings document, as it would arrive from the server.
#include "FuzzSupport.h"
#include "game/base/TSettings.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::quiet();
    game::TSettings::readRemote(fuzz::text(data, size));
    game::TSettings::reset();
    return 0;
}
