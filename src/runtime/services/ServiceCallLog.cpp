/*
 * Keeps a bounded record, oldest first, of the calls made on a simulated service. add() appends
 * and drops old entries when the log is full, so count(), last() and toJson() speak only for the
 * calls still kept.
 */
#include "runtime/services/ServiceCallLog.h"

namespace rt::services {
namespace {

// Game-state reports come with every screen; a long run keeps the newest calls.
constexpr std::size_t kMaxCalls = 10000;

}  // namespace

void ServiceCallLog::add(std::string name, std::vector<std::string> args) {
    // At 10000 entries the oldest 5000 go at once, so the shift of the vector comes once in 5000
    // calls, not on each.
    if (m_calls.size() >= kMaxCalls)
        m_calls.erase(m_calls.begin(), m_calls.begin() + static_cast<std::ptrdiff_t>(kMaxCalls / 2));
    m_calls.push_back({std::move(name), std::move(args)});
}

std::size_t ServiceCallLog::count(std::string_view name) const {
    std::size_t n = 0;
    for (const auto& c : m_calls) n += c.name == name ? 1 : 0;
    return n;
}

const ServiceCall* ServiceCallLog::last(std::string_view name) const {
    for (auto it = m_calls.rbegin(); it != m_calls.rend(); ++it)
        if (name.empty() || it->name == name) return &*it;
    return nullptr;
}

Json ServiceCallLog::toJson() const {
    Json out = Json::array();
    for (const auto& c : m_calls) {
        Json args = Json::array();
        for (const auto& a : c.args) args.push(a);
        Json call = Json::object();
        call.set("call", c.name);
        call.set("args", std::move(args));
        out.push(std::move(call));
    }
    return out;
}

}  // namespace rt::services
