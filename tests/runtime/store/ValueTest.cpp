/*
 * Pins down how a Value is read and compared. Reads of the wrong kind give the caller's default or
 * a null pointer, and equality asks for the same kind and the same content.
 */
#include "runtime/store/Value.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace rt {
namespace {

// toInt cuts towards zero, so -2.7 gives -2, and limits large numbers to the int32_t range, but
// gives the default for NaN and infinity. toNumber passes those two through.
TEST(Value, number_reads) {
    struct Case {
        Value v;
        int32_t asInt;
        double asNumber;
    } cases[] = {
        {Value(7), 7, 7},
        {Value(-2.7), -2, -2.7},
        {Value(2.9), 2, 2.9},
        {Value(1e20), std::numeric_limits<int32_t>::max(), 1e20},
        {Value(-1e20), std::numeric_limits<int32_t>::min(), -1e20},
        {Value(NAN), -1, NAN},
        {Value(INFINITY), -1, INFINITY},
        {Value("5"), -1, -1},
        {Value(true), -1, -1},
        {Value::null(), -1, -1},
        {Value(), -1, -1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.v.toInt(-1), c.asInt);
        // NaN is not equal to itself, so a plain comparison would fail here.
        if (std::isnan(c.asNumber)) {
            EXPECT_TRUE(std::isnan(c.v.toNumber(-1)));
        } else {
            EXPECT_EQ(c.v.toNumber(-1), c.asNumber);
        }
    }
}

TEST(Value, other_reads_take_only_their_kind) {
    EXPECT_TRUE(Value(true).toBool());
    EXPECT_TRUE(Value(0).toBool(true));  // not a Boolean: the default
    EXPECT_EQ(Value("x").toString(), "x");
    EXPECT_EQ(Value(1).toString("d"), "d");
    EXPECT_EQ(Value(1).asArray(), nullptr);
    EXPECT_EQ(Value(1).get("a"), nullptr);
    const Value o(Value::Object{{"a", 1}, {"b", "t"}});
    ASSERT_NE(o.get("b"), nullptr);
    EXPECT_EQ(*o.get("b"), Value("t"));
    EXPECT_EQ(o.get("c"), nullptr);
    EXPECT_EQ(Value(Value::DateMs{5}).asDate()->ms, 5);
}

TEST(Value, equality_is_by_kind_and_content) {
    EXPECT_NE(Value(1), Value(1.0));
    EXPECT_NE(Value(), Value::null());
    EXPECT_EQ(Value(Value::Array{1, "a"}), Value(Value::Array{1, "a"}));
    EXPECT_NE(Value(Value::Array{1}), Value(Value::Array{1, 1}));
    // The order of the keys counts, so the same pairs in another order are not equal.
    EXPECT_NE(Value(Value::Object{{"a", 1}, {"b", 2}}), Value(Value::Object{{"b", 2}, {"a", 1}}));
    const Value shared(Value::Array{Value(Value::Object{{"k", Value::null()}})});
    const Value copy = shared;
    // asArray points at the stored array, so equal pointers show that the copy did not duplicate
    // it.
    EXPECT_EQ(copy.asArray(), shared.asArray());  // copies share
    EXPECT_EQ(copy, shared);
}

}  // namespace
}  // namespace rt
