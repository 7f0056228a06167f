// JSON as the harness dumps read it: what parses dumps to text that parses to the same dump.
#include "FuzzSupport.h"
#include "runtime/core/Json.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::quiet();
    const auto value = rt::Json::parse(fuzz::text(data, size));
    if (!value) return 0;
    const std::string once = value->dump();
    const auto again = rt::Json::parse(once);
    if (!again || again->dump() != once) std::abort();
    return 0;
}
