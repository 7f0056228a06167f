#include "runtime/net/HttpDate.h"

#include <curl/curl.h>

#include <cstddef>
#include <string>

namespace rt::net {

namespace {

// A header value is short; a longer one is no date and is not worth copying.
constexpr std::size_t kMaxDateLength = 256;

}  // namespace

std::optional<double> parseHttpDate(std::string_view text) {
    if (text.empty() || text.size() > kMaxDateLength) return std::nullopt;
    // libcurl's reader wants a terminated string; it answers -1 for what it cannot read.
    const std::string copy(text);
    if (copy.find('\0') != std::string::npos) return std::nullopt;
    const time_t t = curl_getdate(copy.c_str(), nullptr);
    if (t == static_cast<time_t>(-1)) return std::nullopt;
    return static_cast<double>(t) * 1000.0;
}

}  // namespace rt::net
