/*
 * Turns text into bounded numbers through one path: read trims, parses and checks the range,
 * readWhole also refuses fractions, content applies the shared limit and logs refusals, and
 * contentInt cuts the result to an int. A refusal travels up as nullopt with its reason, until
 * contentInt replaces it with the fallback.
 */
#include "runtime/core/Numbers.h"

#include "runtime/core/Log.h"

#include <charconv>
#include <cmath>

namespace rt::numbers {
namespace {

std::string_view blanksOff(std::string_view s) {
    auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; };
    while (!s.empty() && blank(s.front())) s.remove_prefix(1);
    while (!s.empty() && blank(s.back())) s.remove_suffix(1);
    return s;
}

std::string shown(double v) {
    char buf[32];
    const auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v);
    return ec == std::errc() ? std::string(buf, end) : std::string("?");
}

bool refuse(std::string* why, std::string reason) {
    if (why) *why = std::move(reason);
    return false;
}

}  // namespace

std::optional<double> read(std::string_view text, double lo, double hi, std::string* why) {
    std::string_view s = blanksOff(text);
    // from_chars takes no leading plus, so a single one is dropped here. "+-5" and "++5" keep
    // theirs and are refused.
    if (s.size() > 1 && s.front() == '+' && s[1] != '-' && s[1] != '+') s.remove_prefix(1);
    double v = 0;
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    // The end check refuses trailing text such as "12px". A result out of range passes this test
    // so that it gets its own reason below.
    if (s.empty() || end != s.data() + s.size() || (ec != std::errc() && ec != std::errc::result_out_of_range)) {
        refuse(why, "not a number");
        return std::nullopt;
    }
    if (ec == std::errc::result_out_of_range || !std::isfinite(v)) {
        refuse(why, ec == std::errc::result_out_of_range ? "past the range of a number" : "not finite");
        return std::nullopt;
    }
    if (!(v >= lo && v <= hi)) {
        refuse(why, "out of range (" + shown(lo) + " to " + shown(hi) + ")");
        return std::nullopt;
    }
    return v;
}

std::optional<std::int64_t> readWhole(std::string_view text, std::int64_t lo, std::int64_t hi, std::string* why) {
    const std::optional<double> v = read(text, static_cast<double>(lo), static_cast<double>(hi), why);
    if (!v) return std::nullopt;
    // "1e3" passes as 1000, while "2.5" is refused.
    if (std::trunc(*v) != *v) {
        refuse(why, "not a whole number");
        return std::nullopt;
    }
    return static_cast<std::int64_t>(*v);
}

std::optional<double> content(std::string_view text, std::string_view file, std::string_view key) {
    std::string why;
    if (auto v = read(text, -kContentLimit, kContentLimit, &why)) return v;
    Log::warning(std::string(file.empty() ? "content" : file) + ": " + std::string(key) + " \"" +
                 std::string(text.substr(0, 40)) + "\" refused (" + why + ")");
    return std::nullopt;
}

int contentInt(std::string_view text, std::string_view file, std::string_view key, int fallback) {
    if (blanksOff(text).empty()) return fallback;
    const std::optional<double> v = content(text, file, key);
    // "-2.7" gives -2. The cast fits because content has already held the value within
    // kContentLimit.
    return v ? static_cast<int>(std::trunc(*v)) : fallback;
}

}  // namespace rt::numbers
