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

// Encodes one value (anonymous objects, dense arrays, 29-bit integers, else doubles; repeated
// texts as string references). An object member with an empty name cannot be written and is left out.
std::vector<std::uint8_t> encode(const Value& v);

// Decodes one value; bytes after it are left (see `consumed`). No class is instantiated:
// typed objects decode as plain objects of their sealed, then dynamic, members; a repeated
// member name keeps its first place and its last value. Typed vectors of int, uint, double
// and object decode as arrays (a uint above the int range as a double). An array with an
// associative part decodes as an object: the named members, then the dense ones as "0", "1"...
// EndedEarly: the input stops before the value is complete (also a count or length larger than
// what is left). Malformed: XML, byte arrays, dictionaries, externalizable objects, unknown
// markers, references out of range or to a value that contains them (a cycle). TooLarge:
// nesting deeper than 64, or references expanding past 2^20 values or 64 MiB of text.
DecodeResult decode(std::span<const std::uint8_t> bytes);

const char* toString(DecodeError e);

}  // namespace rt::amf3
