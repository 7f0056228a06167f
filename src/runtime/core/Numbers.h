#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace rt::numbers {

// The one reader of the numbers written in content files (layouts, scene packs, particle
// emitters, atlases, tables) and typed as script or live-driver arguments. The whole text,
// blanks around it allowed, must be one decimal number; NaN, the infinities and anything
// outside the range the caller gives are refused with the reason, so no value past a
// float's or an int's range ever reaches a conversion.

// Far past any position, size, count, price or time the shipped content holds, and far
// inside an int, so sums and products of a few such values stay exact and in range.
inline constexpr double kContentLimit = 1e7;

// The number, or nullopt with the reason in *why ("not a number", "not finite", "out of range ...").
std::optional<double> read(std::string_view text, double lo, double hi, std::string* why = nullptr);
// A whole number (no fraction, no exponent taking it past the range) in [lo, hi].
std::optional<std::int64_t> readWhole(std::string_view text, std::int64_t lo, std::int64_t hi,
                                      std::string* why = nullptr);

// A content number, with the bounds of kContentLimit; refused values go to the log as
// "FILE: KEY \"VALUE\" refused (WHY)" and give nullopt, so the caller keeps its fallback.
std::optional<double> content(std::string_view text, std::string_view file, std::string_view key);
// content() cut to a whole number (toward zero); blank text gives the fallback unlogged.
int contentInt(std::string_view text, std::string_view file, std::string_view key, int fallback = 0);

}  // namespace rt::numbers
