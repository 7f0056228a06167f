#pragma once

#include <optional>
#include <string_view>

namespace rt::net {

// An HTTP date to epoch milliseconds: the preferred form "Sun, 06 Nov 1994 08:49:37 GMT"
// and the two obsolete ones, "Sunday, 06-Nov-94 08:49:37 GMT" and "Sun Nov  6 08:49:37 1994".
// Anything else, or an impossible date, gives nullopt. The weekday name is checked for
// spelling only.
std::optional<double> parseHttpDate(std::string_view text);

}  // namespace rt::net
