#pragma once

#include "runtime/net/HttpClient.h"

#include <map>
#include <memory>
#include <string>

namespace rt::net {

// HttpClient on libcurl's multi interface: transfers advance only inside poll(), without
// signals, with the request's connect and total timeouts and body cap. Redirects are not
// followed and only http and https are allowed.
class CurlHttpClient final : public HttpClient {
public:
    // The user agent is the options' productName unless given.
    CurlHttpClient();
    explicit CurlHttpClient(std::string userAgent);
    ~CurlHttpClient() override;

protected:
    void start(RequestId id, const HttpRequest& request) override;
    void abort(RequestId id) override;
    void advance() override;
    bool waitForActivity(double maxSeconds) override;

private:
    struct Transfer;
    void finish(RequestId id, int curlCode);

    std::string m_userAgent;
    void* m_multi = nullptr;  // CURLM
    std::map<RequestId, std::unique_ptr<Transfer>> m_transfers;
};

}  // namespace rt::net
