#pragma once

#include <array>
#include <string>
#include <string_view>

namespace game {

// The lucky wheel's rules, apart from its display: the 18 slots and their values, the light's
// run frame by frame, and the credit of the slot it stops on. There is no random draw: the
// slot follows from the frame on which Stop is pressed and from the frame times.
class SpinningWheelRules {
public:
    static constexpr int kSlots = 18;
    // Kind codes: C coins, H magnifiers, W lumber, S bricks, N nails, Exp experience, En energy, Z nothing.
    static constexpr std::array<std::string_view, kSlots> prizes{"C",   "H", "W", "S", "N", "Exp", "H", "En", "Z",
                                                                 "Exp", "C", "W", "H", "S", "N",   "H", "En", "Z"};
    static constexpr std::array<int, kSlots> prizesBaseValue{2000, 5,    50, 50, 50, 50, 5, 10, 0,
                                                             100,  1000, 50, 5,  50, 50, 5, 10, 0};
    static constexpr int kJackpot = 0;

    // The slots' values for the money bonus tier and the player level (fractions cut):
    // experience grows by a fifth of its base per level, every other kind by a tenth per tier.
    static std::array<int, kSlots> values(int tier, int level);
    // The legend beside the wheel, one line each.
    static std::string legend(const std::array<int, kSlots>& values);

    // The light's run. Both timers are seconds.
    struct Run {
        double timer = 0.2, delay = 0.2, soundTimer = 0;
        int currentLightIdx = 0;
        bool accelerating = true, reachedMaxSpeed = false, finished = false;
        bool operator==(const Run&) const = default;
    };
    // What one frame did.
    struct Frame {
        double fade = 0;          // alpha every light but the lit one loses
        bool stepped = false;     // the light moved on one slot
        bool sound = false;       // the step may sound
        bool reachedMax = false;  // full speed reached on this frame: Stop becomes live
        bool stopped = false;     // the run ended on this frame's step
    };
    // One frame of dt seconds: at most one step, then the speed change (1 percent faster
    // down to 0.01 s between steps, 1 percent slower after Stop); the run ends on the step
    // taken with a delay of 2 s or more.
    static Frame frame(Run& run, double dt);
    // Stop: the light slows down from here.
    static void stop(Run& run) { run.accelerating = false; }

    // The prize name of a kind ("Coins", "Magnifier", ...; "" for nothing).
    static std::string_view prizeName(std::string_view code);
    // Credits slot's value to the profile (coins with their achievement and quest counters);
    // experience and energy go to the accumulators. Saves nothing.
    static void credit(int slot, const std::array<int, kSlots>& values);
    // The result text of a stopped slot.
    static std::string resultText(int slot, const std::array<int, kSlots>& values);
};

}  // namespace game
