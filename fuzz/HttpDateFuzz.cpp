// HTTP dates from a server's headers: a date that parses is a finite time.
#include "FuzzSupport.h"
#include "runtime/net/HttpDate.h"

#include <cmath>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::quiet();
    if (const auto ms = rt::net::parseHttpDate(fuzz::text(data, size)); ms && !std::isfinite(*ms)) std::abort();
    return 0;
}
