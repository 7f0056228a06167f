#pragma once

#include "runtime/core/Json.h"

#include <memory>

namespace rt {
struct Options;
}

namespace rt::services {

class AdConnector;
class BillingService;
class SocialService;
class EmailComposer;
class SimAdConnector;
class SimBillingService;
class SimSocialService;
class SimEmailComposer;

// The platform's four service connectors, in one place for the game. "None" (the default)
// has every service off; "Simulated" (`--services sim`) records every call and sends the
// events tests and scripts post. The latest Services made is current().
class Services {
public:
    enum class Kind { None, Simulated };

    static Kind kindFor(const Options& options);  // Simulated exactly for `--services sim`
    static std::unique_ptr<Services> create(const Options& options);

    explicit Services(Kind kind);
    ~Services();
    Services(const Services&) = delete;
    Services& operator=(const Services&) = delete;

    static Services* find();
    static Services& current();

    Kind kind() const { return m_kind; }
    bool simulated() const { return m_kind == Kind::Simulated; }

    AdConnector& ads() { return *m_ads; }
    BillingService& billing() { return *m_billing; }
    SocialService& social() { return *m_social; }
    EmailComposer& email() { return *m_email; }

    // The simulated connectors; nullptr unless simulated.
    SimAdConnector* simAds();
    SimBillingService* simBilling();
    SimSocialService* simSocial();
    SimEmailComposer* simEmail();

    // {"kind": "none"|"sim", and per simulated service its state and recorded calls}.
    Json summary() const;

private:
    Kind m_kind;
    std::unique_ptr<AdConnector> m_ads;
    std::unique_ptr<BillingService> m_billing;
    std::unique_ptr<SocialService> m_social;
    std::unique_ptr<EmailComposer> m_email;
};

}  // namespace rt::services
