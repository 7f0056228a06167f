/*
 * Names transport errors, looks up headers and builds failed responses.
 */
#include "runtime/net/HttpResponse.h"

#include "runtime/core/Strings.h"

#include <algorithm>

namespace rt::net {

const char* httpErrorName(HttpError error) {
    switch (error) {
        case HttpError::None: return "none";
        case HttpError::Unreachable: return "unreachable";
        case HttpError::Timeout: return "timeout";
        case HttpError::TooLarge: return "too large";
        case HttpError::Failed: return "failed";
    }
    // Reached only by a value outside the enumerators.
    return "?";
}

// The pointer refers into headers, so it is valid only while that vector is unchanged and the
// response lives.
const std::string* HttpResponse::header(std::string_view name) const {
    for (const auto& [k, v] : headers)
        if (equalsIgnoreCase(k, name)) return &v;
    return nullptr;
}

// Status stays 0 and headers and body stay empty.
HttpResponse HttpResponse::failure(HttpError error, std::string message) {
    HttpResponse r;
    r.error = error;
    r.errorMessage = std::move(message);
    return r;
}

}  // namespace rt::net
