#pragma once

#include <string>
#include <string_view>

namespace game {

// The reserved profile names that switch on the developer mode. They are a deployment
// setting, not a built-in key: the start-up code passes the value read from the settings
// file, and an empty value switches debug profiles off. Every debug rule asks kind().
class DebugProfiles {
public:
    enum class Kind {
        None,
        ShortWaits,    // first name: rich profile, short waits, level 30 start
        CheatTargets,  // second name: rich profile, every achievement target 1
    };

    // The value the game ships with: the two names, comma separated, in the order above.
    static constexpr std::string_view kShippedSetting = "GrAbEvErY,PaNtHeRkItEs";

    // "first,second"; either part may be empty. Names are compared exactly.
    static void configure(std::string_view setting);
    static Kind kind(std::string_view playerName);
    static bool isDebugProfile(std::string_view playerName) { return kind(playerName) != Kind::None; }

    // Back to the shipped setting.
    static void reset();

private:
    struct State {
        std::string shortWaits;
        std::string cheatTargets;
    };
    static State parse(std::string_view setting);
    static State& state();
};

}  // namespace game
