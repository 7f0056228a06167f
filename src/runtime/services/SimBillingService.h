#pragma once

#include "runtime/core/Json.h"
#include "runtime/services/BillingService.h"
#include "runtime/services/MainLoopPoster.h"
#include "runtime/services/ServiceCallLog.h"

#include <string>
#include <vector>

namespace rt::services {

// A store for tests and development: records every call; purchases wait for a posted
// result ("billing success ID"). A product whose purchase succeeded is owned until it is
// consumed; consume() answers by itself (consumed when owned, else consume-failed)
// unless auto-consume is off, when the result is posted too.
class SimBillingService final : public BillingService {
public:
    bool available() const override { return true; }
    void start(const std::string& publicKey) override;
    void purchase(const std::string& productId) override;
    void consume(const std::string& productId) override;
    std::vector<std::string> inventory() const override { return m_inventory; }

    // Delivered from the main task queue, never inside this call. A delivered purchase
    // success adds the product to the inventory, a consume success takes it out.
    void post(BillingEvent event);
    void setAutoConsume(bool on) { m_autoConsume = on; }
    bool started() const { return m_started; }

    const ServiceCallLog& log() const { return m_log; }
    Json summary() const;

private:
    void deliver(const BillingEvent& event);

    ServiceCallLog m_log;
    std::vector<std::string> m_inventory;
    bool m_started = false;
    bool m_autoConsume = true;
    MainLoopPoster m_poster;
};

}  // namespace rt::services
