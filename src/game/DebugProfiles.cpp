#include "game/DebugProfiles.h"

namespace game {

namespace {

std::string_view trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t' || s.front() == '\n' || s.front() == '\r'))
        s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\n' || s.back() == '\r'))
        s.remove_suffix(1);
    return s;
}

}  // namespace

DebugProfiles::State DebugProfiles::parse(std::string_view setting) {
    State s;
    auto comma = setting.find(',');
    s.shortWaits = std::string(trim(setting.substr(0, comma)));
    if (comma != std::string_view::npos) s.cheatTargets = std::string(trim(setting.substr(comma + 1)));
    return s;
}

DebugProfiles::State& DebugProfiles::state() {
    static State s = parse(kShippedSetting);
    return s;
}

void DebugProfiles::configure(std::string_view setting) { state() = parse(setting); }

DebugProfiles::Kind DebugProfiles::kind(std::string_view playerName) {
    const State& s = state();
    if (playerName.empty()) return Kind::None;
    if (playerName == s.shortWaits) return Kind::ShortWaits;
    if (playerName == s.cheatTargets) return Kind::CheatTargets;
    return Kind::None;
}

void DebugProfiles::reset() { configure(kShippedSetting); }

}  // namespace game
