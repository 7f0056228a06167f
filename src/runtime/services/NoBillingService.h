#pragma once

#include "runtime/services/BillingService.h"

namespace rt::services {

// No store on this platform: every call does nothing and no event ever comes.
class NoBillingService final : public BillingService {
public:
    bool available() const override { return false; }
    void start(const std::string&) override {}
    void purchase(const std::string&) override {}
    void consume(const std::string&) override {}
    std::vector<std::string> inventory() const override { return {}; }
};

}  // namespace rt::services
