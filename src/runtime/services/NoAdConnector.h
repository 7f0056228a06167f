#pragma once

#include "runtime/services/AdConnector.h"

namespace rt::services {

// No advertising on this platform: every call does nothing and no event ever comes.
class NoAdConnector final : public AdConnector {
public:
    bool available() const override { return false; }
    void prepareSuccess(const std::string&, const std::string&, bool) override {}
    void prepareHelper(const std::string&, const std::string&, const std::string&, const std::string&, bool) override {}
    void prepareNeutral(const std::string&, const std::string&, bool) override {}
    void show(AdFamily, const std::string&, const std::string&) override {}
    void reportLeaveGameState() override {}
    void reportEnterGameState(const std::string&, bool) override {}
    void showMoreGames() override {}
    void suspendAds(int) override {}
};

}  // namespace rt::services
