/*
 * Simulates the ad platform by remembering what the game asked for. Each call goes into the log,
 * and the prepare, show, suspend and enter-state calls also update fields that tests and the state
 * dump can read. Events take a separate path: post() queues one and emit() hands it to the
 * handlers later, so no call here causes an event by itself.
 */
#include "runtime/services/SimAdConnector.h"

namespace rt::services {
namespace {

// The log holds arguments as strings, so booleans are spelt out.
const char* flag(bool b) { return b ? "true" : "false"; }

}  // namespace

void SimAdConnector::prepareSuccess(const std::string& title, const std::string& rewardText, bool drawnByGame) {
    m_log.add("prepareSuccess", {title, rewardText, flag(drawnByGame)});
    // The family's value is the index into a three-slot array, so the enumerators must stay within
    // 0 to 2. The new captions replace the whole earlier list; drawnByGame is kept in the log
    // only.
    m_prepared[static_cast<std::size_t>(AdFamily::Success)] = {title, rewardText};
}

void SimAdConnector::prepareHelper(const std::string& title, const std::string& enticement,
                                   const std::string& rewardLabel, const std::string& buttonLabel, bool drawnByGame) {
    m_log.add("prepareHelper", {title, enticement, rewardLabel, buttonLabel, flag(drawnByGame)});
    m_prepared[static_cast<std::size_t>(AdFamily::Helper)] = {title, enticement, rewardLabel, buttonLabel};
}

void SimAdConnector::prepareNeutral(const std::string& title, const std::string& body, bool drawnByGame) {
    m_log.add("prepareNeutral", {title, body, flag(drawnByGame)});
    m_prepared[static_cast<std::size_t>(AdFamily::Neutral)] = {title, body};
}

void SimAdConnector::show(AdFamily family, const std::string& tag, const std::string& filter) {
    m_log.add("show", {adFamilyName(family), tag, filter});
    // The "ad" script command falls back on this family when its line names none.
    m_lastShown = family;
}

void SimAdConnector::reportLeaveGameState() { m_log.add("reportLeaveGameState"); }

void SimAdConnector::reportEnterGameState(const std::string& state, bool overlaysAllowed) {
    m_log.add("reportEnterGameState", {state, flag(overlaysAllowed)});
    m_gameState = state;
    m_overlaysAllowed = overlaysAllowed;
}

void SimAdConnector::showMoreGames() { m_log.add("showMoreGames"); }

void SimAdConnector::suspendAds(int hours) {
    m_log.add("suspendAds", {std::to_string(hours)});
    // Only noted: a later show() is still recorded and still sets the last family.
    m_suspendedHours = hours;
}

void SimAdConnector::post(AdEvent event) {
    // The task owns the event, since it runs after post() has returned. The poster skips the task
    // once this connector is gone, which keeps the captured pointer from being used too late.
    m_poster.post([this, event = std::move(event)] { emit(event); });
}

Json SimAdConnector::summary() const {
    Json prepared = Json::object();
    for (AdFamily f : {AdFamily::Success, AdFamily::Helper, AdFamily::Neutral}) {
        const auto& captions = m_prepared[static_cast<std::size_t>(f)];
        // Each prepare stores at least two captions, so an empty list means never prepared and is
        // written as null.
        if (captions.empty()) {
            prepared.set(adFamilyName(f), Json());
            continue;
        }
        Json list = Json::array();
        for (const auto& c : captions) list.push(c);
        prepared.set(adFamilyName(f), std::move(list));
    }
    Json j = Json::object();
    j.set("prepared", std::move(prepared));
    j.set("lastShown", m_lastShown ? Json(adFamilyName(*m_lastShown)) : Json());
    j.set("gameState", m_gameState);
    j.set("overlaysAllowed", m_overlaysAllowed);
    // Null means suspendAds() was never called, which differs from a call with 0 hours.
    j.set("suspendedHours", m_suspendedHours ? Json(*m_suspendedHours) : Json());
    j.set("calls", m_log.toJson());
    return j;
}

}  // namespace rt::services
