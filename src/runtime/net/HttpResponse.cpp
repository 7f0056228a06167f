#include "runtime/net/HttpResponse.h"

#include <algorithm>
#include <cctype>

namespace rt::net {

const char* httpErrorName(HttpError error) {
    switch (error) {
        case HttpError::None: return "none";
        case HttpError::Unreachable: return "unreachable";
        case HttpError::Timeout: return "timeout";
        case HttpError::TooLarge: return "too large";
        case HttpError::Failed: return "failed";
    }
    return "?";
}

const std::string* HttpResponse::header(std::string_view name) const {
    auto same = [](std::string_view a, std::string_view b) {
        return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
            return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
        });
    };
    for (const auto& [k, v] : headers)
        if (same(k, name)) return &v;
    return nullptr;
}

HttpResponse HttpResponse::failure(HttpError error, std::string message) {
    HttpResponse r;
    r.error = error;
    r.errorMessage = std::move(message);
    return r;
}

}  // namespace rt::net
