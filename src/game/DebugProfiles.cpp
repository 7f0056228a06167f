/*
 * Splits the setting at its first comma into two trimmed profile names and matches player names
 * against them.
 */
#include "game/DebugProfiles.h"

#include "runtime/core/Strings.h"

namespace game {

using rt::trim;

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

// The empty name is turned away first; otherwise it would equal an empty part of the setting and
// switch a debug profile on. If both parts are equal, ShortWaits wins.
DebugProfiles::Kind DebugProfiles::kind(std::string_view playerName) {
    const State& s = state();
    if (playerName.empty()) return Kind::None;
    if (playerName == s.shortWaits) return Kind::ShortWaits;
    if (playerName == s.cheatTargets) return Kind::CheatTargets;
    return Kind::None;
}

void DebugProfiles::reset() { configure(kShippedSetting); }

}  // namespace game
