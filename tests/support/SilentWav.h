#pragma once

#include <cstdint>
#include <cstring>
#include <vector>

namespace testsupport {

// A silent 16-bit mono WAV of the given length, for tests that need real decoded sounds.
inline std::vector<std::uint8_t> silentWav(int ms) {
    const std::uint32_t rate = 22050;
    const std::uint32_t dataBytes = rate * static_cast<std::uint32_t>(ms) / 1000 * 2;
    std::vector<std::uint8_t> w(44 + dataBytes, 0);
    auto put32 = [&](std::size_t at, std::uint32_t v) { std::memcpy(&w[at], &v, 4); };
    auto put16 = [&](std::size_t at, std::uint16_t v) { std::memcpy(&w[at], &v, 2); };
    std::memcpy(&w[0], "RIFF", 4);
    put32(4, 36 + dataBytes);
    std::memcpy(&w[8], "WAVEfmt ", 8);
    put32(16, 16);
    put16(20, 1);
    put16(22, 1);
    put32(24, rate);
    put32(28, rate * 2);
    put16(32, 2);
    put16(34, 16);
    std::memcpy(&w[36], "data", 4);
    put32(40, dataBytes);
    return w;
}

}  // namespace testsupport
