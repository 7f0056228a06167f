#pragma once

#include "runtime/core/Signal.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace rt::services {

enum class AdFamily { Success, Helper, Neutral };
const char* adFamilyName(AdFamily family);  // "success", "helper", "neutral"
std::optional<AdFamily> adFamilyFromName(std::string_view name);

struct AdEvent {
    enum class Type { Ready, Unavailable, Granted, Dismissed, Failed, Interstitial, MoreGames, VirtualCurrency };
    Type type = Type::Ready;
    AdFamily family = AdFamily::Success;
    std::string text;  // ready: the filter to hand back to show()
};
const char* adEventName(AdEvent::Type type);  // "ready", "granted", ..., "more-games", "currency"
std::optional<AdEvent::Type> adEventFromName(std::string_view name);

// The platform's rewarded advertising. Events arrive on the main loop, never inside a call.
class AdConnector {
public:
    virtual ~AdConnector() = default;

    [[nodiscard]] Connection onEvent(std::function<void(const AdEvent&)> handler) {
        return m_events.connect(std::move(handler));
    }

    virtual bool available() const = 0;
    // drawnByGame: the game would draw the offer itself (it never does: false).
    virtual void prepareSuccess(const std::string& title, const std::string& rewardText, bool drawnByGame) = 0;
    virtual void prepareHelper(const std::string& title, const std::string& enticement, const std::string& rewardLabel,
                               const std::string& buttonLabel, bool drawnByGame) = 0;
    virtual void prepareNeutral(const std::string& title, const std::string& body, bool drawnByGame) = 0;
    // Shows the family's prepared advertisement; tag "" is none.
    virtual void show(AdFamily family, const std::string& tag, const std::string& filter) = 0;
    virtual void reportLeaveGameState() = 0;
    virtual void reportEnterGameState(const std::string& state, bool overlaysAllowed) = 0;
    virtual void showMoreGames() = 0;
    // -1 hours: for good.
    virtual void suspendAds(int hours) = 0;

protected:
    void emit(const AdEvent& event) { m_events.emit(event); }

private:
    Signal<const AdEvent&> m_events;
};

}  // namespace rt::services
