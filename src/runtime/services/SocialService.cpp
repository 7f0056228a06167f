/*
 * Translates social event types to and from script words by searching one table in both
 * directions.
 */
#include "runtime/services/SocialService.h"

#include <array>
#include <utility>

namespace rt::services {
namespace {

// The first match wins, so types and words must each be unique. The plain words belong to sharing:
// "failed" is ShareFailed, while a login uses "login-failed".
constexpr std::array<std::pair<SocialEvent::Type, const char*>, 9> kEvents = {{
    {SocialEvent::Type::LoggedIn, "logged-in"},
    {SocialEvent::Type::LoggedOut, "logged-out"},
    {SocialEvent::Type::LoginCancelled, "login-cancelled"},
    {SocialEvent::Type::LoginFailed, "login-failed"},
    {SocialEvent::Type::PermissionsUpdated, "permissions-updated"},
    {SocialEvent::Type::PermissionsFailed, "permissions-failed"},
    {SocialEvent::Type::ShareFinished, "finished"},
    {SocialEvent::Type::ShareCancelled, "cancelled"},
    {SocialEvent::Type::ShareFailed, "failed"},
}};

}  // namespace

const char* socialEventName(SocialEvent::Type type) {
    for (const auto& [t, n] : kEvents)
        if (t == type) return n;
    return "?";
}

std::optional<SocialEvent::Type> socialEventFromName(std::string_view name) {
    for (const auto& [t, n] : kEvents)
        if (name == n) return t;
    // The whole word must match, case included: "Finished" ends here, and the "share" command
    // reports it as unknown.
    return std::nullopt;
}

}  // namespace rt::services
