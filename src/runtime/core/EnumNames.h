#pragma once

#include <cstddef>
#include <optional>
#include <string_view>
#include <utility>

namespace rt {

// A fixed table of an enumeration's values and their names, for dumps, logs and parsing:
//
//   constexpr rt::EnumNames<Phase, 3> kPhaseNames{{{Phase::Idle, "idle"}, {Phase::Run, "run"}, ...}};
//   kPhaseNames.name(Phase::Idle) == "idle";  kPhaseNames.value("run") == Phase::Run
template <typename E, std::size_t N>
struct EnumNames {
    std::pair<E, std::string_view> entries[N];

    // The value's name, or `fallback` for a value the table lacks.
    constexpr std::string_view name(E value, std::string_view fallback = "?") const {
        for (const auto& [v, n] : entries)
            if (v == value) return n;
        return fallback;
    }
    constexpr std::optional<E> value(std::string_view name) const {
        for (const auto& [v, n] : entries)
            if (n == name) return v;
        return std::nullopt;
    }
};

}  // namespace rt
