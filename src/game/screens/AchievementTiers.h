#pragma once

#include <array>
#include <vector>

namespace game {

// What the achievements screen shows of one achievement: the tier stars, whether the next
// tier can be claimed, and the progress bar. Tiers are claimed one at a time and in order.
class AchievementTiers {
public:
    struct View {
        std::array<bool, 3> stars{};  // tier reached
        bool claimable = false;
        double barShare = 1;  // filled part of the bar, 0 to 1
        int barCount = 0;     // the bar's text: barCount + "/" + barTarget
        int barTarget = 0;
        int holders = 3;  // the grand trophy has one
    };
    // counter c, claimed tiers s and the thresholds in force.
    static View evaluate(int counter, int claimed, const std::vector<int>& targets);
};

}  // namespace game
