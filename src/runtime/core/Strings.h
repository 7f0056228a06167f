#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace rt {

// Small text helpers over ASCII: content files, settings and scripts are ASCII where these
// apply, and the locale never changes what they do.

// Without the leading and trailing spaces, tabs, line breaks, vertical tabs and form feeds.
std::string_view trim(std::string_view s);
// The parts between the separators, empty parts kept ("a,,b" is three parts, "" is one).
std::vector<std::string_view> split(std::string_view s, char separator);
// A-Z to a-z (and back); every other byte unchanged.
std::string toLower(std::string_view s);
std::string toUpper(std::string_view s);
char toLowerChar(char c);
bool equalsIgnoreCase(std::string_view a, std::string_view b);
bool endsWith(std::string_view s, std::string_view end);

}  // namespace rt
