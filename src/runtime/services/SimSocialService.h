#pragma once

#include "runtime/core/Json.h"
#include "runtime/services/MainLoopPoster.h"
#include "runtime/services/ServiceCallLog.h"
#include "runtime/services/SocialService.h"

namespace rt::services {

// Social sharing for tests and development: supported and logged out at first; records
// every call and sends only the events a test or script posts, on the main loop. A
// delivered logged-in or logged-out event changes loggedIn().
class SimSocialService final : public SocialService {
public:
    bool supported() const override { return m_supported; }
    bool networkSupported() const override { return m_supported; }
    void initNetwork(const std::string& appId, const std::string& extra) override;
    bool loggedIn() const override { return m_loggedIn; }
    void login() override;
    void openPage(const std::string& pageId) override;
    void shareDialog(const std::string& title, const std::string& text, const std::string& line,
                     const std::string& link, const std::string& picture) override;
    void postPhoto(const std::filesystem::path& image, const std::string& text) override;
    bool shareSheetAvailable() const override { return m_supported && m_shareSheet; }
    void shareSheet(const std::string& subject, const std::string& message,
                    const std::filesystem::path& image) override;

    // Delivered from the main task queue, never inside this call.
    void post(SocialEvent event);
    void setSupported(bool on) { m_supported = on; }
    void setShareSheetAvailable(bool on) { m_shareSheet = on; }

    const ServiceCallLog& log() const { return m_log; }
    Json summary() const;

private:
    ServiceCallLog m_log;
    bool m_supported = true;
    bool m_shareSheet = true;
    bool m_loggedIn = false;
    MainLoopPoster m_poster;
};

}  // namespace rt::services
