#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace rt::net {

enum class HttpError {
    None,
    Unreachable,  // no address, refused, unknown host
    Timeout,
    TooLarge,  // the body passed the request's cap
    Failed,    // any other transport failure
};

const char* httpErrorName(HttpError error);

// The outcome of a request. A transport failure has an error and no status; an answer of
// the server (404 and 500 included) has error None and its status.
struct HttpResponse {
    using Header = std::pair<std::string, std::string>;

    HttpError error = HttpError::None;
    std::string errorMessage;
    int status = 0;
    std::vector<Header> headers;  // as received, in order, of the final response
    std::string body;

    bool ok() const { return error == HttpError::None; }
    bool success() const { return ok() && status >= 200 && status < 300; }
    // The value of the first header of that name, in any letter case; nullptr if absent.
    const std::string* header(std::string_view name) const;
    // The first header line of the response; nullptr when there was none.
    const Header* firstHeader() const { return headers.empty() ? nullptr : &headers.front(); }

    static HttpResponse failure(HttpError error, std::string message);
};

}  // namespace rt::net
