/*
 * Converts a stored value of whatever kind into a plain number, integer or Boolean, never failing
 * but falling back to 0 or false. toInt builds on toNumber, which in turn parses texts through a
 * local helper.
 */
#include "game/managers/SavedValue.h"

#include <charconv>
#include <cmath>
#include <string>
#include <string_view>
#include <system_error>

namespace game {

namespace {

// The decimal value of a whole text (blanks around it allowed); 0 for "" and for no number.
double parseNumber(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t' || s.front() == '\n' || s.front() == '\r'))
        s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\n' || s.back() == '\r'))
        s.remove_suffix(1);
    if (s.empty()) return 0;
    // from_chars accepts a minus but no plus, so "+5" would otherwise read as 0.
    if (s.front() == '+') s.remove_prefix(1);
    double d = 0;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), d);
    // The whole text has to be used up: "12 coins" gives 0, not 12, and so does a number beyond
    // the range of a double.
    if (ec != std::errc() || end != s.data() + s.size()) return 0;
    return d;
}

}  // namespace

double SavedValue::toNumber(const rt::Value& v) {
    switch (v.kind()) {
        case rt::Value::Kind::Int:
        case rt::Value::Kind::Double: return v.toNumber();
        case rt::Value::Kind::Bool: return v.toBool() ? 1 : 0;
        case rt::Value::Kind::String: return parseNumber(*v.asString());
        default: return 0;
    }
}

std::int32_t SavedValue::toInt(const rt::Value& v) {
    // An integer is returned as it is; the other kinds take the way through a double.
    if (v.kind() == rt::Value::Kind::Int) return v.toInt();
    return rt::Value(toNumber(v)).toInt(0);
}

bool SavedValue::toBool(const rt::Value& v) {
    switch (v.kind()) {
        case rt::Value::Kind::Bool: return v.toBool();
        case rt::Value::Kind::Int:
        case rt::Value::Kind::Double: {
            double d = v.toNumber();
            // NaN compares unequal to 0, so without the second test it would read as true.
            return d != 0 && !std::isnan(d);
        }
        // Only the length counts: the text "0" is true here although toNumber gives 0 for it.
        case rt::Value::Kind::String: return !v.asString()->empty();
        default: return false;
    }
}

}  // namespace game
