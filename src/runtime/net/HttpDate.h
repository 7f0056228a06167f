#pragma once

#include <optional>
#include <string_view>

namespace rt::net {

// An HTTP date to epoch milliseconds, read by libcurl's date reader: the preferred form
// "Sun, 06 Nov 1994 08:49:37 GMT", the two obsolete ones and the looser forms servers send.
// What it cannot read gives nullopt. Dates before 1970 read as the epoch.
std::optional<double> parseHttpDate(std::string_view text);

}  // namespace rt::net
