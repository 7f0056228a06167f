#pragma once

#include "runtime/core/Json.h"

#include <string>
#include <string_view>
#include <vector>

namespace rt::services {

struct ServiceCall {
    std::string name;
    std::vector<std::string> args;
};

// The calls a simulated connector received, for tests and the state dump.
class ServiceCallLog {
public:
    void add(std::string name, std::vector<std::string> args = {});
    const std::vector<ServiceCall>& calls() const { return m_calls; }
    std::size_t count(std::string_view name) const;
    // The last call of that name (of any name when empty), or nullptr.
    const ServiceCall* last(std::string_view name = {}) const;
    void clear() { m_calls.clear(); }

    // [{"call": name, "args": [...]}, ...]
    Json toJson() const;

private:
    std::vector<ServiceCall> m_calls;
};

}  // namespace rt::services
