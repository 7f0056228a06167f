/*
 * Turns a whole number into a string of digit symbols and back; adding decodes the string, sums
 * and encodes the result anew.
 */
#include "game/base/MaxCrypto.h"

namespace game {

std::int32_t MaxCrypto::STI(std::string_view code) {
    std::uint32_t value = 0;  // unsigned, so that the wrap is defined
    for (char c : code) {
        std::size_t d = kSymbols.find(c);
        if (d == std::string_view::npos) continue;
        value = value * 10u + static_cast<std::uint32_t>(d);
    }
    return static_cast<std::int32_t>(value);
}

std::string MaxCrypto::ITS(std::int32_t n) {
    if (n < 0) return {};
    if (n == 0) return std::string(1, kSymbols[0]);
    std::string out;
    // The lowest digit comes off first, so each symbol goes in front: 120 yields 0, 2, 1.
    while (n > 0) {
        out.insert(out.begin(), kSymbols[static_cast<std::size_t>(n % 10)]);
        n /= 10;
    }
    return out;
}

std::string MaxCrypto::add(std::string_view code, std::int32_t n) {
    auto sum = static_cast<std::uint32_t>(STI(code)) + static_cast<std::uint32_t>(n);
    return ITS(static_cast<std::int32_t>(sum));
}

}  // namespace game
