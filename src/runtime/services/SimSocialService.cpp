/*
 * Simulates a social network that never answers by itself. The calls only add to the log, while
 * post() queues the outcome a test or script chose, updates the login state and passes the event
 * to the handlers.
 */
#include "runtime/services/SimSocialService.h"

namespace rt::services {

void SimSocialService::initNetwork(const std::string& appId, const std::string& extra) {
    m_log.add("initNetwork", {appId, extra});
}

// Leaves loggedIn() as it was; a posted event decides whether the login succeeds.
void SimSocialService::login() { m_log.add("login"); }

void SimSocialService::openPage(const std::string& pageId) { m_log.add("openPage", {pageId}); }

void SimSocialService::shareDialog(const std::string& title, const std::string& text, const std::string& line,
                                   const std::string& link, const std::string& picture) {
    m_log.add("shareDialog", {title, text, line, link, picture});
}

void SimSocialService::postPhoto(const std::filesystem::path& image, const std::string& text) {
    m_log.add("postPhoto", {image.string(), text});
}

void SimSocialService::shareSheet(const std::string& subject, const std::string& message,
                                  const std::filesystem::path& image) {
    m_log.add("shareSheet", {subject, message, image.string()});
}

void SimSocialService::post(SocialEvent event) {
    m_poster.post([this, event = std::move(event)] {
        // Set before emit(), so a handler that asks loggedIn() gets the new state. Other events,
        // such as a failed login, leave it alone.
        if (event.type == SocialEvent::Type::LoggedIn) m_loggedIn = true;
        if (event.type == SocialEvent::Type::LoggedOut) m_loggedIn = false;
        emit(event);
    });
}

Json SimSocialService::summary() const {
    Json j = Json::object();
    j.set("supported", m_supported);
    // Asks the method because the answer needs both flags: with support off it is false even if
    // the sheet is on.
    j.set("shareSheetAvailable", shareSheetAvailable());
    j.set("loggedIn", m_loggedIn);
    j.set("calls", m_log.toJson());
    return j;
}

}  // namespace rt::services
