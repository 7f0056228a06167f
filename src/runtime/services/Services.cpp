#include "runtime/services/Services.h"

#include "runtime/app/Options.h"
#include "runtime/services/NoAdConnector.h"
#include "runtime/services/NoBillingService.h"
#include "runtime/services/NoEmailComposer.h"
#include "runtime/services/NoSocialService.h"
#include "runtime/services/SimAdConnector.h"
#include "runtime/services/SimBillingService.h"
#include "runtime/services/SimEmailComposer.h"
#include "runtime/services/SimSocialService.h"

#include <algorithm>
#include <cassert>
#include <vector>

namespace rt::services {
namespace {

// A local static is built on first use, so it is ready even for a Services made during static
// initialisation, and it outlives a static one.
std::vector<Services*>& instances() {
    static std::vector<Services*> s;
    return s;
}

}  // namespace

Services::Kind Services::kindFor(const Options& options) {
    // Any other word, a misspelt one included, gives None without an error.
    return options.services == "sim" ? Kind::Simulated : Kind::None;
}

std::unique_ptr<Services> Services::create(const Options& options) {
    return std::make_unique<Services>(kindFor(options));
}

Services::Services(Kind kind) : m_kind(kind) {
    if (kind == Kind::Simulated) {
        m_ads = std::make_unique<SimAdConnector>();
        m_billing = std::make_unique<SimBillingService>();
        m_social = std::make_unique<SimSocialService>();
        m_email = std::make_unique<SimEmailComposer>();
    } else {
        m_ads = std::make_unique<NoAdConnector>();
        m_billing = std::make_unique<NoBillingService>();
        m_social = std::make_unique<NoSocialService>();
        m_email = std::make_unique<NoEmailComposer>();
    }
    // Comes last, so find() can't return an instance whose connectors are still missing.
    instances().push_back(this);
}

// Removed by value because instances may go in any order: with A then B made, destroying A leaves
// B current, and destroying B brings A back.
Services::~Services() { std::erase(instances(), this); }

Services* Services::find() { return instances().empty() ? nullptr : instances().back(); }

Services& Services::current() {
    assert(find() && "no platform services");
    return *find();
}

// The downcast holds because the constructor makes a SimAdConnector exactly when the kind is
// Simulated, and m_kind doesn't change later. The three accessors below rest on the same rule.
SimAdConnector* Services::simAds() { return simulated() ? static_cast<SimAdConnector*>(m_ads.get()) : nullptr; }

SimBillingService* Services::simBilling() {
    return simulated() ? static_cast<SimBillingService*>(m_billing.get()) : nullptr;
}

SimSocialService* Services::simSocial() {
    return simulated() ? static_cast<SimSocialService*>(m_social.get()) : nullptr;
}

SimEmailComposer* Services::simEmail() { return simulated() ? static_cast<SimEmailComposer*>(m_email.get()) : nullptr; }

Json Services::summary() const {
    Json j = Json::object();
    j.set("kind", simulated() ? "sim" : "none");
    if (!simulated()) return j;
    // The sim accessors are not const; the cast is only for calling them, and the summaries they
    // lead to are const.
    auto* self = const_cast<Services*>(this);
    j.set("ads", self->simAds()->summary());
    j.set("billing", self->simBilling()->summary());
    j.set("social", self->simSocial()->summary());
    j.set("email", self->simEmail()->summary());
    return j;
}

}  // namespace rt::services
