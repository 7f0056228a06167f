// Decodes arbitrary bytes; whatever decodes must encode and decode back to the same value.
#include "runtime/store/Amf3.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto r = rt::amf3::decode({data, size});
    if (r.ok()) {
        if (r.consumed > size) std::abort();
        const auto bytes = rt::amf3::encode(r.value);
        const auto again = rt::amf3::decode(bytes);
        // NaN never equals itself, so compare the encodings instead of the values.
        if (!again.ok() || again.consumed != bytes.size() || rt::amf3::encode(again.value) != bytes) std::abort();
    } else if (!r.value.isUndefined() || r.consumed != 0) {
        std::abort();
    }
    return 0;
}
