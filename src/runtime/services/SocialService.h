#pragma once

#include "runtime/core/Signal.h"

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace rt::services {

struct SocialEvent {
    enum class Type {
        LoggedIn,
        LoggedOut,
        LoginCancelled,
        LoginFailed,
        PermissionsUpdated,
        PermissionsFailed,
        ShareFinished,
        ShareCancelled,
        ShareFailed,
    };
    Type type = Type::LoggedIn;
    std::string text;
};
// "logged-in", "logged-out", "login-cancelled", "login-failed", "permissions-updated",
// "permissions-failed", "finished", "cancelled", "failed"
const char* socialEventName(SocialEvent::Type type);
std::optional<SocialEvent::Type> socialEventFromName(std::string_view name);

// The platform's social sharing: a social network (login, its page, its share dialog,
// photo posts) and the system share sheet. Events arrive on the main loop, never inside
// a call.
class SocialService {
public:
    virtual ~SocialService() = default;

    [[nodiscard]] Connection onEvent(std::function<void(const SocialEvent&)> handler) {
        return m_events.connect(std::move(handler));
    }

    // The service exists on this device.
    virtual bool supported() const = 0;
    virtual bool networkSupported() const = 0;
    virtual void initNetwork(const std::string& appId, const std::string& extra) = 0;
    virtual bool loggedIn() const = 0;
    virtual void login() = 0;
    virtual void openPage(const std::string& pageId) = 0;
    // Ends with ShareFinished, ShareCancelled or ShareFailed.
    virtual void shareDialog(const std::string& title, const std::string& text, const std::string& line,
                             const std::string& link, const std::string& picture) = 0;
    virtual void postPhoto(const std::filesystem::path& image, const std::string& text) = 0;
    virtual bool shareSheetAvailable() const = 0;
    virtual void shareSheet(const std::string& subject, const std::string& message,
                            const std::filesystem::path& image) = 0;

protected:
    void emit(const SocialEvent& event) { m_events.emit(event); }

private:
    Signal<const SocialEvent&> m_events;
};

}  // namespace rt::services
