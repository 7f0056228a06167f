/*
 * Replaces the mail composer with a log of recipient, subject and body, which tests read through
 * log() and the state dump through summary().
 */
#pragma once

#include "runtime/core/Json.h"
#include "runtime/services/EmailComposer.h"
#include "runtime/services/ServiceCallLog.h"

namespace rt::services {

// An e-mail composer for tests and development: available, and records every message.
class SimEmailComposer final : public EmailComposer {
public:
    bool available() const override { return m_available; }
    void compose(const std::string& to, const std::string& subject, const std::string& body) override {
        m_log.add("compose", {to, subject, body});
    }
    // Changes only the answer of available(); compose() records the message either way, so a test
    // can catch a caller that didn't ask.
    void setAvailable(bool on) { m_available = on; }

    const ServiceCallLog& log() const { return m_log; }
    Json summary() const {
        Json j = Json::object();
        j.set("available", m_available);
        j.set("calls", m_log.toJson());
        return j;
    }

private:
    ServiceCallLog m_log;
    bool m_available = true;
};

}  // namespace rt::services
