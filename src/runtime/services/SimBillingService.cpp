/*
 * Simulates a store whose results come from scripts or, for consume(), from the service itself.
 * Both routes queue a task that ends in deliver(), the one place where the inventory changes
 * before the handlers are told.
 */
#include "runtime/services/SimBillingService.h"

#include <algorithm>

namespace rt::services {

void SimBillingService::start(const std::string& publicKey) {
    // The key's length only: the dump is no place for key material.
    m_log.add("start", {std::to_string(publicKey.size()) + " characters"});
    m_started = true;
}

void SimBillingService::purchase(const std::string& productId) { m_log.add("purchase", {productId}); }

void SimBillingService::consume(const std::string& productId) {
    m_log.add("consume", {productId});
    if (!m_autoConsume) return;
    m_poster.post([this, productId] {
        // Ownership is checked when the task runs, not when consume() is called. Two consumes of a
        // product owned once therefore give one success and one failure.
        const bool owned = std::find(m_inventory.begin(), m_inventory.end(), productId) != m_inventory.end();
        deliver({owned ? BillingEvent::Type::ConsumeSucceeded : BillingEvent::Type::ConsumeFailed, productId});
    });
}

void SimBillingService::post(BillingEvent event) {
    m_poster.post([this, event = std::move(event)] { deliver(event); });
}

void SimBillingService::deliver(const BillingEvent& event) {
    if (event.type == BillingEvent::Type::PurchaseSucceeded) {
        // Duplicates are kept: two successes for one id store it twice, and a consume takes out
        // one.
        m_inventory.push_back(event.productId);
    } else if (event.type == BillingEvent::Type::ConsumeSucceeded) {
        auto it = std::find(m_inventory.begin(), m_inventory.end(), event.productId);
        if (it != m_inventory.end()) m_inventory.erase(it);
    }
    // Sent after the inventory change, so a handler that calls inventory() sees the result.
    emit(event);
}

Json SimBillingService::summary() const {
    Json inventory = Json::array();
    for (const auto& p : m_inventory) inventory.push(p);
    Json j = Json::object();
    j.set("started", m_started);
    j.set("autoConsume", m_autoConsume);
    j.set("inventory", std::move(inventory));
    j.set("calls", m_log.toJson());
    return j;
}

}  // namespace rt::services
