#pragma once

#include <functional>

namespace game {

class WindowClass;

// The windows the managers and utilities prompt with (the level-up, the wheel's wait, the
// energy and hint shops, the daily bonus). They live in windows/, above the managers, so the
// shell installs the lookup (as it installs cButton's hooks); without one no prompt opens.
class PromptWindows {
public:
    enum class Prompt { LevelUp, SpinWheelNotReady, NotEnoughEnergy, DailyBonus, BuyHint };
    using Lookup = std::function<const WindowClass*(Prompt)>;

    // Installs the lookup; returns the previous one.
    static Lookup setLookup(Lookup lookup);
    // The window class of a prompt, nullptr when none is installed.
    static const WindowClass* of(Prompt prompt);
};

}  // namespace game
