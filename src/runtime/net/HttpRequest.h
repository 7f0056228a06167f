#pragma once

#include <cstddef>
#include <string>

namespace rt::net {

// A GET request. The limits are always explicit: no request may hang a run or fill memory.
struct HttpRequest {
    std::string url;  // http or https; empty: fails as unreachable
    double connectTimeoutSeconds = 5;
    double timeoutSeconds = 15;  // the whole transfer
    std::size_t maxBodyBytes = 4u << 20;
    // Completes as soon as the status and headers are in; the body is not read.
    bool headersOnly = false;
};

}  // namespace rt::net
