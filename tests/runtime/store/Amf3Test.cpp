/*
 * Checks the AMF3 encoder and decoder against each other, against fixed bytes, and against damaged
 * or oversized input. Round trips show that values survive, the byte tables pin the format itself,
 * and further tables feed the decoder forms that the encoder is not shown to write. Small builders
 * make deeply nested input and input whose references expand enormously, to reach the decoder's
 * limits from both sides. A decode reports an error, the value and the number of bytes it used,
 * and the value stays undefined on failure.
 */
#include "runtime/store/Amf3.h"

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>
#include <vector>

namespace rt {

// Enough of a printer to read failures.
void PrintTo(const Value& v, std::ostream* os) {
    // Test failure messages find this overload by argument-dependent lookup, so it has to stay in
    // the namespace of Value; the one for DecodeError sits in amf3 for the same reason.
    switch (v.kind()) {
        case Value::Kind::Undefined: *os << "undefined"; break;
        case Value::Kind::Null: *os << "null"; break;
        case Value::Kind::Bool: *os << (v.toBool() ? "true" : "false"); break;
        case Value::Kind::Int: *os << v.toInt() << "i"; break;
        case Value::Kind::Double: *os << v.toNumber() << "d"; break;
        case Value::Kind::String: *os << '"' << *v.asString() << '"'; break;
        case Value::Kind::Date: *os << "date(" << v.asDate()->ms << ")"; break;
        case Value::Kind::Array:
            *os << "[";
            // The comma operator makes both writes the loop body, so a comma follows the last
            // element too.
            for (const Value& e : *v.asArray()) PrintTo(e, os), *os << ",";
            *os << "]";
            break;
        case Value::Kind::Object:
            *os << "{";
            for (const auto& [k, e] : *v.asObject()) *os << k << ":", PrintTo(e, os), *os << ",";
            *os << "}";
            break;
    }
}

namespace amf3 {
void PrintTo(DecodeError e, std::ostream* os) { *os << toString(e); }

namespace {

using Bytes = std::vector<std::uint8_t>;

// Builds a value that mixes the kinds in one tree. It repeats a member name at two depths and
// writes one array twice, which gives the encoder repeated strings and repeated content to handle.
Value profileLike() {
    Value::Array hundred;
    // The numbers run from -500 to 3163, so both signs and several encoded lengths occur.
    for (int i = 0; i < 100; ++i) hundred.emplace_back(i * 37 - 500);
    Value::Array flags;
    for (int i = 0; i < 20; ++i) flags.emplace_back(i % 3 == 0);
    return Value(Value::Object{
        {"playerName", "Ada"},
        {"totalCoins", 9999999},
        {"survivalTimer", 12.75},
        {"lastPlayedWheel", Value::DateMs{1391216461000.0}},
        {"questState", Value(hundred)},
        {"questCount", Value(hundred)},  // shared array, written twice
        {"tutorialShowed", Value(flags)},
        {"cooldowns", Value(Value::Array{0.0, 1.5e12, -0.0})},
        {"nested", Value(Value::Object{{"a", Value(Value::Object{{"b", Value::null()}})}, {"playerName", "x"}})},
        {"empty", Value(Value::Array{})},
        {"emptyObject", Value(Value::Object{})},
        {"undefined", Value()},
        {"text", ""},
        {"unicode", "K\xC3\xB6nig \xE2\x99\x9B"},
    });
}

TEST(Amf3, round_trip_keeps_every_kind_and_order) {
    // 268435455 and -268435456 are the largest and smallest integers that fit in 29 signed bits,
    // so both ends must survive as integers.
    const Value cases[] = {
        Value(),
        Value::null(),
        Value(true),
        Value(false),
        Value(0),
        Value(-1),
        Value(268435455),
        Value(-268435456),
        Value(0.1),
        Value(-1e300),
        Value(INFINITY),
        Value(""),
        Value("ab"),
        Value(std::string(300, 'x')),
        Value(Value::DateMs{-62135596800000.0}),
        Value(Value::Array{1, "a", Value::null(), Value(Value::Array{Value(Value::Array{})})}),
        Value(Value::Object{{"z", 1}, {"a", 2}, {"m", Value(Value::Object{{"z", 3}})}}),
        profileLike(),
    };
    for (const Value& v : cases) {
        const Bytes bytes = encode(v);
        const DecodeResult r = decode(bytes);
        ASSERT_TRUE(r.ok()) << testing::PrintToString(v) << ": " << toString(r.error);
        EXPECT_EQ(r.value, v);
        // The decoder must stop exactly at the end of the value, neither short of it nor past it.
        EXPECT_EQ(r.consumed, bytes.size());
    }
}

TEST(Amf3, integers_outside_29_bits_become_doubles) {
    // 2^28 and -2^28 - 1 are the first values past either end of the range. A double holds every
    // 32-bit integer exactly, so the kind changes but the number does not.
    for (int32_t i : {268435456, -268435457, INT32_MAX, INT32_MIN}) {
        const DecodeResult r = decode(encode(Value(i)));
        ASSERT_TRUE(r.ok());
        EXPECT_EQ(r.value.kind(), Value::Kind::Double);
        EXPECT_EQ(r.value.toNumber(), i);
    }
}

TEST(Amf3, encodes_known_bytes) {
    // Lengths and counts carry a low bit of 1 for inline data: "ab" has the header 2 * 2 + 1 =
    // 0x05. Integers use seven bits a byte with the top bit meaning that more follows, so 128 is
    // 0x81 0x00. A negative number is cut to 29 bits, which makes -1 four bytes of 0xFF.
    struct Case {
        Value value;
        Bytes bytes;
    } cases[] = {
        {Value(5), {0x04, 0x05}},
        {Value(128), {0x04, 0x81, 0x00}},
        {Value(-1), {0x04, 0xFF, 0xFF, 0xFF, 0xFF}},
        {Value(268435456), {0x05, 0x41, 0xB0, 0, 0, 0, 0, 0, 0}},
        {Value(1.5), {0x05, 0x3F, 0xF8, 0, 0, 0, 0, 0, 0}},
        {Value("ab"), {0x06, 0x05, 0x61, 0x62}},
        {Value(""), {0x06, 0x01}},
        {Value::null(), {0x01}},
        {Value(), {0x00}},
        {Value(true), {0x03}},
        {Value(Value::DateMs{0}), {0x08, 0x01, 0, 0, 0, 0, 0, 0, 0, 0}},
        {Value(Value::Array{1, 2}), {0x09, 0x05, 0x01, 0x04, 0x01, 0x04, 0x02}},
        {Value(Value::Object{{"a", 1}}), {0x0A, 0x0B, 0x01, 0x03, 0x61, 0x04, 0x01, 0x01}},
        // The second object refers to the first one's traits and to the string "a".
        {Value(Value::Array{Value(Value::Object{{"a", 1}}), Value(Value::Object{{"a", 2}})}),
         {0x09, 0x05, 0x01, 0x0A, 0x0B, 0x01, 0x03, 0x61, 0x04, 0x01, 0x01, 0x0A, 0x01, 0x00, 0x04, 0x02, 0x01}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(encode(c.value), c.bytes) << testing::PrintToString(c.value);
        const DecodeResult r = decode(c.bytes);
        EXPECT_TRUE(r.ok());
        // Encoding the decoded value again must give the same bytes.
        EXPECT_EQ(encode(r.value), c.bytes);
    }
}

TEST(Amf3, decodes_what_other_writers_produce) {
    const auto d = [](double x) { return Value(x); };
    // In the typed object 0x2B is binary 101011: inline object, inline traits, not externalizable,
    // dynamic, and two sealed members. Their names x and y come first, then their values, then the
    // dynamic member z. References have a low bit of 0: 0x02 means object 1, the inner array or
    // date, since the outer array is object 0. An array with named members becomes an object, its
    // plain elements keyed "0" and up. The unsigned 4294967295 does not fit an int and becomes a
    // double.
    struct Case {
        const char* what;
        Bytes bytes;
        Value value;
    } cases[] = {
        {"typed object: sealed members as properties",
         {0x0A, 0x2B, 0x03, 0x50, 0x03, 0x78, 0x03, 0x79, 0x04, 0x01, 0x04, 0x02, 0x03, 0x7A, 0x03, 0x01},
         Value(Value::Object{{"x", 1}, {"y", 2}, {"z", true}})},
        {"vector of int", {0x0D, 0x05, 0x00, 0, 0, 0, 1, 0xFF, 0xFF, 0xFF, 0xFF}, Value(Value::Array{1, -1})},
        {"vector of uint",
         {0x0E, 0x05, 0x01, 0, 0, 0, 7, 0xFF, 0xFF, 0xFF, 0xFF},
         Value(Value::Array{7, d(4294967295.0)})},
        {"vector of double", {0x0F, 0x03, 0x00, 0x3F, 0xF8, 0, 0, 0, 0, 0, 0}, Value(Value::Array{1.5})},
        {"vector of object", {0x10, 0x05, 0x00, 0x01, 0x04, 0x01, 0x06, 0x03, 0x61}, Value(Value::Array{1, "a"})},
        {"array with named part",
         {0x09, 0x03, 0x03, 0x6B, 0x04, 0x07, 0x01, 0x06, 0x03, 0x7A},
         Value(Value::Object{{"k", 7}, {"0", "z"}})},
        {"object reference",
         {0x09, 0x05, 0x01, 0x09, 0x01, 0x01, 0x09, 0x02},
         Value(Value::Array{Value(Value::Array{}), Value(Value::Array{})})},
        {"string reference", {0x09, 0x05, 0x01, 0x06, 0x03, 0x61, 0x06, 0x00}, Value(Value::Array{"a", "a"})},
        {"date reference",
         {0x09, 0x05, 0x01, 0x08, 0x01, 0, 0, 0, 0, 0, 0, 0, 0, 0x08, 0x02},
         Value(Value::Array{Value(Value::DateMs{0}), Value(Value::DateMs{0})})},
        {"repeated member: the last wins in place",
         {0x0A, 0x0B, 0x01, 0x03, 0x61, 0x04, 0x01, 0x03, 0x62, 0x04, 0x02, 0x00, 0x04, 0x03, 0x01},
         Value(Value::Object{{"a", 3}, {"b", 2}})},
        {"negative integer", {0x04, 0xC0, 0x80, 0x80, 0x00}, Value(-268435456)},
    };
    for (const Case& c : cases) {
        const DecodeResult r = decode(c.bytes);
        ASSERT_TRUE(r.ok()) << c.what << ": " << toString(r.error);
        EXPECT_EQ(r.value, c.value) << c.what;
        EXPECT_EQ(r.consumed, c.bytes.size()) << c.what;
    }
}

// Each level is an array marker, a count of one (0x03) and the empty name that ends its named
// part. The innermost element is null, so depth is exactly the number of arrays.
Bytes nestedArrays(int depth) {
    Bytes b;
    for (int i = 0; i < depth; ++i) b.insert(b.end(), {0x09, 0x03, 0x01});
    b.push_back(0x01);
    return b;
}

// Writes one or two bytes, which is enough for n below 0x4000. 255 becomes 0x81 0x7F: the upper
// bits with the continuation bit, then the lower seven.
void u29(Bytes& b, std::uint32_t n) {
    if (n >= 0x80) b.push_back(static_cast<std::uint8_t>(n >> 7 | 0x80));
    b.push_back(static_cast<std::uint8_t>(n & 0x7F));
}

// Array i (object i; the outer array is object 0) holds `copies` references to array i - 1:
// a small input for a huge or a deep tree. Up to 127 levels.
Bytes referenceChain(int levels, int copies) {
    // Starts the outer array with one element for each level, followed by array 1, which is empty
    // and ends the chain of references.
    Bytes b = {0x09};
    u29(b, static_cast<std::uint32_t>(levels << 1 | 1));
    b.insert(b.end(), {0x01, 0x09, 0x01, 0x01});
    for (int i = 2; i <= levels; ++i) {
        b.push_back(0x09);
        u29(b, static_cast<std::uint32_t>(copies << 1 | 1));
        b.push_back(0x01);
        for (int c = 0; c < copies; ++c) {
            b.push_back(0x09);
            // The low bit stays 0 to mark a reference. Arrays are numbered in the order they
            // begin, so object i - 1 is the array written just before this one.
            u29(b, static_cast<std::uint32_t>((i - 1) << 1));
        }
    }
    return b;
}

TEST(Amf3, rejects_bad_input_with_the_right_reason) {
    using E = DecodeError;
    // A count or length larger than the remaining input is reported as ended early; 0xFF 0xFF 0xFF
    // 0xFF claims 268435455 items. An array that refers to itself is malformed, since the
    // reference points at an object that is still being read. referenceChain(25, 2) is 174 bytes
    // long, but with each array holding the previous one twice it expands to about 67 million
    // nodes. referenceChain(64, 1) nests 65 deep, because the outer array adds a level.
    struct Case {
        const char* what;
        Bytes bytes;
        E error;
    } cases[] = {
        {"empty", {}, E::EndedEarly},
        {"integer cut", {0x04, 0xFF}, E::EndedEarly},
        {"double cut", {0x05, 0x3F, 0xF8}, E::EndedEarly},
        {"string cut", {0x06, 0x05, 0x61}, E::EndedEarly},
        {"array cut", {0x09, 0x05, 0x01, 0x04, 0x01}, E::EndedEarly},
        {"object without end", {0x0A, 0x0B, 0x01, 0x03, 0x61, 0x04, 0x01}, E::EndedEarly},
        {"huge array count", {0x09, 0xFF, 0xFF, 0xFF, 0xFF, 0x01}, E::EndedEarly},
        {"huge string length", {0x06, 0xFF, 0xFF, 0xFF, 0xFF, 0x61}, E::EndedEarly},
        {"huge vector count", {0x0F, 0xFF, 0xFF, 0xFF, 0xFF, 0x00, 0, 0, 0, 0, 0, 0, 0, 0}, E::EndedEarly},
        {"huge sealed count", {0x0A, 0xFF, 0xFF, 0xFF, 0x0B, 0x01}, E::EndedEarly},
        {"xml document", {0x07, 0x03, 0x61}, E::Malformed},
        {"xml", {0x0B, 0x03, 0x61}, E::Malformed},
        {"byte array", {0x0C, 0x03, 0x61}, E::Malformed},
        {"dictionary", {0x11, 0x01, 0x00}, E::Malformed},
        {"unknown marker", {0x12}, E::Malformed},
        {"string reference out of range", {0x06, 0x02}, E::Malformed},
        {"object reference out of range", {0x09, 0x02}, E::Malformed},
        {"array holding itself", {0x09, 0x03, 0x01, 0x09, 0x00}, E::Malformed},
        {"traits reference out of range", {0x0A, 0x05, 0x01}, E::Malformed},
        {"externalizable object", {0x0A, 0x07, 0x03, 0x50, 0x00}, E::Malformed},
        {"nesting deeper than 64", nestedArrays(65), E::TooLarge},
        {"references expanding past the node limit", referenceChain(25, 2), E::TooLarge},
        {"references nesting past 64", referenceChain(64, 1), E::TooLarge},
    };
    for (const Case& c : cases) {
        const DecodeResult r = decode(c.bytes);
        EXPECT_EQ(r.error, c.error) << c.what;
        // A failed decode hands out no partly read value.
        EXPECT_TRUE(r.value.isUndefined()) << c.what;
    }
    // These lie inside the limits: exactly 64 levels, about 524 thousand nodes, and a chain of 63
    // that reaches 64 levels with the outer array.
    EXPECT_TRUE(decode(nestedArrays(64)).ok());
    EXPECT_TRUE(decode(referenceChain(18, 2)).ok());
    EXPECT_TRUE(decode(referenceChain(63, 1)).ok());
}

TEST(Amf3, every_cut_of_a_profile_ended_early) {
    const Bytes full = encode(profileLike());
    // Tries each proper prefix, from no bytes up to one byte short. A cut must not be mistaken for
    // malformed data, wherever it falls within a marker, a length, a string or a number.
    for (std::size_t n = 0; n < full.size(); ++n) {
        const DecodeResult r = decode(std::span(full.data(), n));
        ASSERT_EQ(r.error, DecodeError::EndedEarly) << "cut at " << n;
    }
}

TEST(Amf3, trailing_bytes_are_left_unread) {
    // The first two bytes are the integer 5. What follows is no error, and consumed tells the
    // caller where it begins.
    const Bytes b = {0x04, 0x05, 0xAA, 0xBB};
    const DecodeResult r = decode(b);
    ASSERT_TRUE(r.ok());
    EXPECT_EQ(r.consumed, 2u);
}

}  // namespace
}  // namespace amf3
}  // namespace rt
