/*
 * Trims, splits, compares and changes the case of text byte by byte. trim and split return views
 * into the caller's text, which must outlive them, while toLower and toUpper return new strings.
 */
#include "runtime/core/Strings.h"

namespace rt {
namespace {

constexpr std::string_view kSpace = " \t\n\v\f\r";

// Plain range tests leave bytes above 127 alone, so UTF-8 sequences pass through unharmed.
char lowerOf(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }
char upperOf(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

}  // namespace

std::string_view trim(std::string_view s) {
    const std::size_t first = s.find_first_not_of(kSpace);
    if (first == std::string_view::npos) return {};
    // The second search cannot fail, as a non-blank character was found. For "  a b " first is 2
    // and last is 4, so the length is 3.
    return s.substr(first, s.find_last_not_of(kSpace) - first + 1);
}

std::vector<std::string_view> split(std::string_view s, char separator) {
    std::vector<std::string_view> parts;
    for (std::size_t start = 0;;) {
        const std::size_t at = s.find(separator, start);
        if (at == std::string_view::npos) {
            parts.push_back(s.substr(start));
            return parts;
        }
        parts.push_back(s.substr(start, at - start));
        // After a final separator start equals the size, which substr accepts, so "a," ends with
        // an empty part.
        start = at + 1;
    }
}

std::string toLower(std::string_view s) {
    std::string out(s);
    for (char& c : out) c = lowerOf(c);
    return out;
}

std::string toUpper(std::string_view s) {
    std::string out(s);
    for (char& c : out) c = upperOf(c);
    return out;
}

char toLowerChar(char c) { return lowerOf(c); }

bool equalsIgnoreCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (lowerOf(a[i]) != lowerOf(b[i])) return false;
    return true;
}

bool endsWith(std::string_view s, std::string_view end) {
    // The size test comes first because the subtraction would wrap for a longer ending.
    return s.size() >= end.size() && s.substr(s.size() - end.size()) == end;
}

}  // namespace rt
