/*
 * Turns billing event types into the words that scripts use and back, with both directions
 * searching one table so that they agree.
 */
#include "runtime/services/BillingService.h"

#include <array>
#include <utility>

namespace rt::services {
namespace {

constexpr std::array<std::pair<BillingEvent::Type, const char*>, 5> kEvents = {{
    {BillingEvent::Type::PurchaseSucceeded, "success"},
    {BillingEvent::Type::PurchaseFailed, "failure"},
    {BillingEvent::Type::ConsumeSucceeded, "consumed"},
    {BillingEvent::Type::ConsumeFailed, "consume-failed"},
    {BillingEvent::Type::NotSupported, "unsupported"},
}};

}  // namespace

const char* billingEventName(BillingEvent::Type type) {
    for (const auto& [t, n] : kEvents)
        if (t == type) return n;
    // Reached when a type has no row in the table, so a new enumerator needs a row there too.
    return "?";
}

std::optional<BillingEvent::Type> billingEventFromName(std::string_view name) {
    for (const auto& [t, n] : kEvents)
        if (name == n) return t;
    return std::nullopt;
}

}  // namespace rt::services
