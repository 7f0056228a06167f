/*
 * Lets harness scripts play the part of the ad, billing and social platforms. Each command checks
 * that the services are simulated, turns its first word into an event type, fills in the event and
 * posts it to the simulated connector. It then runs a frame, in which the queued event reaches the
 * game's handlers. Bad input throws HarnessError before anything is posted.
 */
#include "runtime/services/ServiceCommands.h"

#include "runtime/harness/Harness.h"
#include "runtime/services/Services.h"
#include "runtime/services/SimAdConnector.h"
#include "runtime/services/SimBillingService.h"
#include "runtime/services/SimSocialService.h"

namespace rt::services {
namespace {

using harness::Command;
using harness::Harness;
using harness::HarnessError;

// The words after `from`, joined by single blanks.
std::string joined(const Command& c, std::size_t from) {
    std::string out;
    for (std::size_t i = from; i < c.args.size(); ++i) {
        if (!out.empty()) out += ' ';
        out += c.args[i];
    }
    return out;
}

// Comes first in each command: once it returns, the sim connector pointers are not null and
// args[0] exists.
void needSimulated(const Services& services, const Command& c) {
    if (!services.simulated()) throw HarnessError(c.name + ": the simulated services are off (--services sim)");
    if (c.args.empty()) throw HarnessError(c.name + ": needs an event");
}

void adCommand(Harness& h, const Command& c, Services& services) {
    needSimulated(services, c);
    auto type = adEventFromName(c.args[0]);
    if (!type) throw HarnessError("ad: unknown event " + c.args[0]);
    SimAdConnector& ads = *services.simAds();
    AdEvent e;
    e.type = *type;
    std::size_t textFrom = 1;
    // The second word counts as a family only if it names one, else it already belongs to the
    // text. "ad granted helper x" gives the helper family and text "x"; "ad granted x" gives the
    // family last shown and the same text.
    if (c.args.size() > 1 && adFamilyFromName(c.args[1])) {
        e.family = *adFamilyFromName(c.args[1]);
        textFrom = 2;
    } else if (*type == AdEvent::Type::Ready) {
        throw HarnessError("ad ready: needs a family (success, helper or neutral)");
    } else if (ads.lastShown()) {
        e.family = *ads.lastShown();
    } else if (*type == AdEvent::Type::Granted || *type == AdEvent::Type::Dismissed || *type == AdEvent::Type::Failed) {
        throw HarnessError("ad " + c.args[0] + ": no advertisement was shown; name the family");
    }
    e.text = joined(c, textFrom);
    ads.post(std::move(e));
    h.runFrames(1);
}

void billingCommand(Harness& h, const Command& c, Services& services) {
    needSimulated(services, c);
    SimBillingService& billing = *services.simBilling();
    // Tested before the event lookup because it is a setting, not an event: nothing is posted and
    // no frame runs.
    if (c.args[0] == "auto-consume") {
        if (c.args.size() < 2 || (c.args[1] != "on" && c.args[1] != "off"))
            throw HarnessError("billing auto-consume: on or off");
        billing.setAutoConsume(c.args[1] == "on");
        return;
    }
    auto type = billingEventFromName(c.args[0]);
    if (!type) throw HarnessError("billing: unknown event " + c.args[0]);
    // A delivered purchase puts its product id in the inventory, so a missing id would be stored
    // as an empty product. Only "unsupported" goes without one.
    if (*type != BillingEvent::Type::NotSupported && c.args.size() < 2)
        throw HarnessError("billing " + c.args[0] + ": needs a product id");
    billing.post({*type, c.args.size() > 1 ? c.args[1] : std::string()});
    h.runFrames(1);
}

void shareCommand(Harness& h, const Command& c, Services& services) {
    needSimulated(services, c);
    auto type = socialEventFromName(c.args[0]);
    if (!type) throw HarnessError("share: unknown event " + c.args[0]);
    services.simSocial()->post({*type, joined(c, 1)});
    h.runFrames(1);
}

}  // namespace

void installHarnessCommands(Harness& harness, Services& services) {
    harness.registerCommand("ad", [&services](Harness& h, const Command& c) { adCommand(h, c, services); });
    harness.registerCommand("billing", [&services](Harness& h, const Command& c) { billingCommand(h, c, services); });
    harness.registerCommand("share", [&services](Harness& h, const Command& c) { shareCommand(h, c, services); });
    // A callback and not a value, so each call builds the summary from the state at that time.
    harness.setStateSection("services", [&services] { return services.summary(); });
}

}  // namespace rt::services
