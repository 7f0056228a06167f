#pragma once

#include "runtime/core/Json.h"
#include "runtime/services/AdConnector.h"
#include "runtime/services/MainLoopPoster.h"
#include "runtime/services/ServiceCallLog.h"

#include <array>
#include <optional>
#include <string>
#include <vector>

namespace rt::services {

// Advertising for tests and development: records every call and sends only the events a
// test or script posts, on the main loop.
class SimAdConnector final : public AdConnector {
public:
    bool available() const override { return true; }
    void prepareSuccess(const std::string& title, const std::string& rewardText, bool drawnByGame) override;
    void prepareHelper(const std::string& title, const std::string& enticement, const std::string& rewardLabel,
                       const std::string& buttonLabel, bool drawnByGame) override;
    void prepareNeutral(const std::string& title, const std::string& body, bool drawnByGame) override;
    void show(AdFamily family, const std::string& tag, const std::string& filter) override;
    void reportLeaveGameState() override;
    void reportEnterGameState(const std::string& state, bool overlaysAllowed) override;
    void showMoreGames() override;
    void suspendAds(int hours) override;

    // Delivered from the main task queue, never inside this call.
    void post(AdEvent event);
    // The family of the last show(), if there was one.
    std::optional<AdFamily> lastShown() const { return m_lastShown; }
    // The captions of the family's last prepare (empty when never prepared).
    const std::vector<std::string>& prepared(AdFamily family) const {
        return m_prepared[static_cast<std::size_t>(family)];
    }
    const std::string& gameState() const { return m_gameState; }
    std::optional<int> suspendedHours() const { return m_suspendedHours; }

    const ServiceCallLog& log() const { return m_log; }
    Json summary() const;

private:
    ServiceCallLog m_log;
    std::array<std::vector<std::string>, 3> m_prepared;
    std::optional<AdFamily> m_lastShown;
    std::string m_gameState;
    bool m_overlaysAllowed = false;
    std::optional<int> m_suspendedHours;
    MainLoopPoster m_poster;
};

}  // namespace rt::services
