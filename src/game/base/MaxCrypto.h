#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace game {

// The digit coding of the running score: one symbol per decimal digit, most significant
// first, so the total is never held in memory as a plain number. Reading uses 32-bit
// signed arithmetic and so wraps above 2147483647; a negative total codes as "" (reads 0).
class MaxCrypto {
public:
    static constexpr std::string_view kSymbols = "XkQpLzMwRj";  // the symbol of digit d at d

    // The number of a code; characters that are not symbols are skipped.
    static std::int32_t STI(std::string_view code);
    static std::string ITS(std::int32_t n);
    // ITS(STI(code) + n), the sum wrapping like the reading.
    static std::string add(std::string_view code, std::int32_t n);
};

}  // namespace game
