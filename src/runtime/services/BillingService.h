#pragma once

#include "runtime/core/Signal.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace rt::services {

struct BillingEvent {
    enum class Type { PurchaseSucceeded, PurchaseFailed, ConsumeSucceeded, ConsumeFailed, NotSupported };
    Type type = Type::PurchaseSucceeded;
    std::string productId;
};
const char* billingEventName(
    BillingEvent::Type type);  // "success", "failure", "consumed", "consume-failed", "unsupported"
std::optional<BillingEvent::Type> billingEventFromName(std::string_view name);

// The platform's in-app billing of consumable products. Events arrive on the main loop,
// never inside a call.
class BillingService {
public:
    virtual ~BillingService() = default;

    [[nodiscard]] Connection onEvent(std::function<void(const BillingEvent&)> handler) {
        return m_events.connect(std::move(handler));
    }

    virtual bool available() const = 0;
    // publicKey: the publisher's key, which checks the store's receipts.
    virtual void start(const std::string& publicKey) = 0;
    virtual void purchase(const std::string& productId) = 0;
    virtual void consume(const std::string& productId) = 0;
    // Products bought and not yet consumed.
    virtual std::vector<std::string> inventory() const = 0;

protected:
    void emit(const BillingEvent& event) { m_events.emit(event); }

private:
    Signal<const BillingEvent&> m_events;
};

}  // namespace rt::services
