#pragma once

#include "runtime/store/Value.h"

#include <cstdint>

namespace game {

// How a stored value reads as a field of a plain type, the way the saves have always read
// them: a number as a Boolean is "not 0", a Boolean as a number is 1 or 0, a text as a
// number is its decimal value (0 when it is none), a text as a Boolean is "not empty".
// Null, undefined and anything else read as 0 or false.
struct SavedValue {
    static double toNumber(const rt::Value& v);
    // The number with its fraction cut off, saturated to the int range (NaN gives 0).
    static std::int32_t toInt(const rt::Value& v);
    static bool toBool(const rt::Value& v);
};

}  // namespace game
