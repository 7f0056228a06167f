#pragma once

#include "runtime/store/Value.h"

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace rt::amf3 {

enum class DecodeError { None, EndedEarly, Malformed, TooLarge };

struct DecodeResult {
    Value value;
    DecodeError error = DecodeError::None;
    std::size_t consumed = 0;
    bool ok() const { return error == DecodeError::None; }
};

// Encodes one value (anonymous objects, dense arrays, 29-bit integers, else doubles).
std::vector<std::uint8_t> encode(const Value& v);

// Decodes one value. Every length, count and depth is bounded; no class is instantiated:
// typed objects decode as plain objects of their sealed and dynamic members.
// Typed vectors of int, uint, double and object decode as arrays.
DecodeResult decode(std::span<const std::uint8_t> bytes);

const char* toString(DecodeError e);

}  // namespace rt::amf3
