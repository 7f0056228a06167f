/*
 * Translates advertising families and events to names and back by scanning two constant tables, so
 * both directions use the same spelling.
 */
#include "runtime/services/AdConnector.h"

#include <array>
#include <utility>

namespace rt::services {
namespace {

constexpr std::array<std::pair<AdFamily, const char*>, 3> kFamilies = {{
    {AdFamily::Success, "success"},
    {AdFamily::Helper, "helper"},
    {AdFamily::Neutral, "neutral"},
}};

// The row count is part of the type, so a new event needs a new row and a higher count; without a
// row its name is "?" and no text leads to it.
constexpr std::array<std::pair<AdEvent::Type, const char*>, 8> kEvents = {{
    {AdEvent::Type::Ready, "ready"},
    {AdEvent::Type::Unavailable, "unavailable"},
    {AdEvent::Type::Granted, "granted"},
    {AdEvent::Type::Dismissed, "dismissed"},
    {AdEvent::Type::Failed, "failed"},
    {AdEvent::Type::Interstitial, "interstitial"},
    {AdEvent::Type::MoreGames, "more-games"},
    {AdEvent::Type::VirtualCurrency, "currency"},
}};

}  // namespace

const char* adFamilyName(AdFamily family) {
    for (const auto& [f, n] : kFamilies)
        if (f == family) return n;
    return "?";
}

std::optional<AdFamily> adFamilyFromName(std::string_view name) {
    for (const auto& [f, n] : kFamilies)
        if (name == n) return f;
    return std::nullopt;
}

const char* adEventName(AdEvent::Type type) {
    for (const auto& [t, n] : kEvents)
        if (t == type) return n;
    return "?";
}

// The match is exact, including case: "more-games" is found, "More-Games" gives nullopt.
std::optional<AdEvent::Type> adEventFromName(std::string_view name) {
    for (const auto& [t, n] : kEvents)
        if (name == n) return t;
    return std::nullopt;
}

}  // namespace rt::services
